export { TabBarRow } from "./TabBarRow";
export { TabBar } from "./TabBar";
export { RouteTabSync } from "./RouteTabSync";
export { InPageTabs, type InPageTab } from "./InPageTabs";
export { SyncStatus } from "./SyncStatus";
export { saveTabsState, loadTabsState } from "./tabsPersistence";
export { scheduleTabsSave } from "./tabsSave";
export { moduleLastPathAtom } from "./moduleLastPath";
export {
  tabsAtom,
  activeTabPathAtom,
  closedTabsAtom,
  tabGroupsAtom,
  tabsReadyAtom,
} from "./tabsCells";
export {
  openTabAtom,
  setActiveTabAtom,
  closeTabAtom,
  closeOtherTabsAtom,
  closeTabsToRightAtom,
  reopenClosedTabAtom,
  togglePinTabAtom,
  renameTabAtom,
  focusTabAtom,
  addTabGroupAtom,
  assignTabGroupAtom,
  removeTabFromGroupAtom,
  toggleTabGroupAtom,
  renameTabGroupAtom,
  setTabsOrderAtom,
  openCustomTabAtom,
  loadTabsAtom,
} from "./tabsAtoms";
export { moduleTabTemplates, defaultTabs, titleFromPath } from "./tabTemplates";
export { tabGroupColors, MAX_CLOSED_TABS, type Tab, type ClosedTab, type TabGroup, type TabNotification } from "./tabModel";
