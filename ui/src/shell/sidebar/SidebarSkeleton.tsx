// Stands in for the sidebar while its code loads.
import type { CSSProperties } from "react";
import "./sidebar.css";
import "../../kit/motion.css";

const GROUPS = [4, 5, 3];
const FIRST_CAPTION_MS = 50;
const FIRST_ROW_MS = 80;
const ROW_STEP_MS = 40;
const FOOTER_MS = 860;

const delay = (ms: number): CSSProperties => ({ animationDelay: `${ms}ms, 0ms` });

export function SidebarSkeleton() {
  let step = 0;
  const next = () => FIRST_ROW_MS + ROW_STEP_MS * step++;
  const row = (key: string) => (
    <div key={key} className="skeleton-row" style={delay(next())}>
      <span className="skeleton-piece skeleton-icon" />
      <span className="skeleton-piece skeleton-bar" />
    </div>
  );
  return (
    <aside className="module-sidebar sidebar-skeleton" aria-hidden>
      <div className="sidebar-links">
        {GROUPS.map((rows, group) => (
          <div key={group} className="sidebar-section">
            {group > 0 && <hr className="sidebar-divider" />}
            <span className="skeleton-piece skeleton-caption" style={delay(group === 0 ? FIRST_CAPTION_MS : next())} />
            {Array.from({ length: rows }, (_, index) => row(`${group}-${index}`))}
          </div>
        ))}
      </div>
      <hr className="sidebar-divider" />
      <div className="sidebar-bottom">{[0, 1, 2].map((index) => row(`bottom-${index}`))}</div>
      <div className="sidebar-footer" style={delay(FOOTER_MS)}>
        <span className="skeleton-piece skeleton-square" />
        <div>
          <span className="skeleton-piece skeleton-title" />
          <span className="skeleton-piece skeleton-subtitle" />
        </div>
      </div>
    </aside>
  );
}
