// The tier types an account may carry, as toggles; sample groups are shown but cannot be chosen.
import type { OfferedTierType } from "../rules/accountRules";
import { COLOURS } from "../../../../kit/tokens";

export function TierToggles({ offered, chosen, onToggle }: { offered: readonly OfferedTierType[]; chosen: readonly string[]; onToggle: (id: string) => void }) {
  return (
    <div style={{ display: "grid", gap: 4 }}>
      {offered.map((type) => {
        const on = chosen.includes(type.id);
        return (
          <button
            key={type.id}
            type="button"
            role="checkbox"
            aria-checked={on}
            disabled={type.sample}
            title={type.sample ? "—" : undefined}
            onClick={() => onToggle(type.id)}
            style={{ display: "flex", alignItems: "center", gap: 8, padding: "6px 8px", border: `1px solid ${COLOURS.border}`, borderRadius: 6, background: COLOURS.surface, cursor: type.sample ? "default" : "pointer", opacity: type.sample ? 0.5 : 1, textAlign: "start" }}
          >
            <span style={{ width: 14, height: 14, borderRadius: 3, border: `1.5px solid ${type.color}`, background: on ? type.color : "transparent" }} />
            <span style={{ width: 7, height: 7, borderRadius: 4, background: type.color }} />
            <span style={{ fontSize: 12 }}>{type.name}</span>
          </button>
        );
      })}
    </div>
  );
}
