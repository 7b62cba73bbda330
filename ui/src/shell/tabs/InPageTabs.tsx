// A small tab strip used inside pages; it keeps no state and only reports clicks.
import type { LucideIcon } from "lucide-react";
import type { CSSProperties } from "react";
import { COLOURS, FONTS } from "../../kit/tokens";

export interface InPageTab {
  id: string;
  icon: LucideIcon;
  label: string;
  count?: number;
}

// Tabs wider than their panel (a narrow window, longer labels) go on to a second line.
const rowStyle: CSSProperties = {
  display: "flex",
  flexWrap: "wrap",
  borderBottom: `1px solid ${COLOURS.grey100}`,
  padding: "0 8px",
  background: COLOURS.neutral50,
};

function buttonStyle(active: boolean): CSSProperties {
  return {
    display: "inline-flex",
    flex: "none",
    alignItems: "center",
    gap: 5,
    height: 36,
    whiteSpace: "nowrap",
    padding: "0 11px",
    border: 0,
    borderBottom: `2px solid ${active ? COLOURS.ink : "transparent"}`,
    background: "transparent",
    fontFamily: FONTS.display,
    fontSize: 11.5,
    fontWeight: active ? 700 : 500,
    color: active ? COLOURS.ink : COLOURS.faint,
    cursor: "pointer",
    transition: "color 0.1s, border-color 0.1s",
  };
}

function badgeStyle(active: boolean): CSSProperties {
  return {
    minWidth: 14,
    height: 14,
    padding: "0 3px",
    borderRadius: 7,
    fontSize: 7.5,
    fontWeight: 700,
    lineHeight: "14px",
    textAlign: "center",
    background: active ? COLOURS.ink : COLOURS.grey100,
    color: active ? COLOURS.surface : COLOURS.muted,
  };
}

export function InPageTabs({ tabs, active, onChange }: { tabs: InPageTab[]; active: string; onChange: (id: string) => void }) {
  return (
    <div role="tablist" style={rowStyle}>
      {tabs.map(({ id, icon: Icon, label, count }) => {
        const isActive = id === active;
        return (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={isActive}
            style={buttonStyle(isActive)}
            onClick={() => onChange(id)}
          >
            <Icon size={13} style={{ opacity: isActive ? 1 : 0.5 }} aria-hidden />
            {label}
            {count !== undefined && count > 0 && <span style={badgeStyle(isActive)}>{count}</span>}
          </button>
        );
      })}
    </div>
  );
}
