import { SyncStatus } from "./SyncStatus";
import { TabBar } from "./TabBar";

/** The 40 px row below the title bar: the tab strip and the sync indicator. */
export function TabBarRow() {
  return (
    <div className="vesk-tab-bar-row">
      <TabBar />
      <span className="vesk-tab-row-divider" aria-hidden />
      <SyncStatus />
    </div>
  );
}
