// A presence and sync display at the end of the tab row. It reflects no real connection state:
// it cycles to "sync" for a moment every few seconds while the window is on screen. Since nothing
// really syncs, its icon stays still: a turning icon kept the window repainting for nothing. Both
// states stay in the page and a flip only hides one and shows the other: WebKit follows an SVG
// element put into the page, as it does a text edited in place, with a run of display frames.
import { RefreshCw } from "lucide-react";
import { useEffect, useState } from "react";
import { usePageVisible } from "../../kit/usePageVisible";

export const SYNC_CYCLE_MS = 8_000;
export const SYNCING_FOR_MS = 1_800;

const AVATARS = [
  { letter: "A", background: "#e5e5ea" },
  { letter: "B", background: "#d1d1d6" },
  { letter: "C", background: "#e5e5ea" },
];

export function SyncStatus() {
  const visible = usePageVisible();
  const [syncing, setSyncing] = useState(false);

  useEffect(() => {
    if (!visible) return;
    let settle: ReturnType<typeof setTimeout> | undefined;
    const cycle = setInterval(() => {
      setSyncing(true);
      settle = setTimeout(() => setSyncing(false), SYNCING_FOR_MS);
    }, SYNC_CYCLE_MS);
    return () => {
      clearInterval(cycle);
      if (settle !== undefined) clearTimeout(settle);
      setSyncing(false);
    };
  }, [visible]);

  return (
    <div className="vesk-sync-status">
      <div className="vesk-sync-people">
        {AVATARS.map((avatar) => (
          <span key={avatar.letter} className="vesk-sync-avatar" style={{ background: avatar.background }}>
            {avatar.letter}
          </span>
        ))}
        <span className="vesk-sync-avatar vesk-sync-more" dir="ltr">
          +4
        </span>
        <span className="vesk-sync-online" dir="ltr">
          7 online
        </span>
      </div>
      <span className="vesk-tab-separator" aria-hidden />
      <span className="vesk-sync-badge" data-state="syncing" hidden={!syncing}>
        <RefreshCw size={10} aria-hidden />
        sync
      </span>
      <span className="vesk-sync-badge" data-state="synced" hidden={syncing}>
        <span className="vesk-sync-dot" />
        live
      </span>
    </div>
  );
}
