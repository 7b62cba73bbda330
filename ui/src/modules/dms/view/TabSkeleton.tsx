import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

export function TabSkeleton() {
  return (
    <div data-testid="tab-skeleton" className="dms-pulse" style={{ padding: "14px 18px", display: "flex", flexDirection: "column", gap: 10 }}>
      {[100, 80, 60, 90, 70].map((width) => (
        <span key={width} style={{ height: 10, width: `${width}%`, borderRadius: 5, background: COLOURS.sand400 }} />
      ))}
      <span style={{ height: 80, borderRadius: 8, background: COLOURS.sand400 }} />
      <span style={{ height: 10, width: "65%", borderRadius: 5, background: COLOURS.sand400 }} />
    </div>
  );
}
