import { Search, X } from "lucide-react";
import type { ReactNode } from "react";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";
import { UNKNOWN_COUNT } from "../lib/shownCounts";

/** A count with its word; a count not known (its list failed or is not read yet) shows "—", never 0. */
export const plural = (n: number | null, word: string) => (n === null ? `${UNKNOWN_COUNT} ${word}s` : `${n} ${word}${n === 1 ? "" : "s"}`);

export function PageShell({ title, subtitle, action, width = 860, children }: { title: string; subtitle: string; action?: ReactNode; width?: number; children: ReactNode }) {
  return (
    <div className="dms-root dms-scroll" style={{ height: "100%", overflowY: "auto", background: COLOURS.subtle }}>
      <div style={{ maxWidth: width, margin: "0 auto", padding: "24px 20px" }}>
        <header style={{ display: "flex", alignItems: "center", marginBottom: 16 }}>
          <div>
            <h1 style={{ margin: 0, fontSize: 22 }}>{title}</h1>
            <p className="dms-mono" style={{ margin: "2px 0 0", fontSize: 11.5, color: COLOURS.muted }}>{subtitle}</p>
          </div>
          <div style={{ marginLeft: "auto" }}>{action}</div>
        </header>
        {children}
      </div>
    </div>
  );
}

export function SearchBox({ value, onChange, placeholder }: { value: string; onChange: (value: string) => void; placeholder: string }) {
  return (
    <label style={{ display: "flex", alignItems: "center", gap: 6, height: 34, padding: "0 10px", borderRadius: 9, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, marginBottom: 12 }}>
      <Search size={14} color={COLOURS.faint} />
      <input value={value} onChange={(e) => onChange(e.target.value)} placeholder={placeholder} aria-label={placeholder} style={{ border: 0, outline: "none", flex: 1, fontSize: 13 }} />
      {value && (
        <button type="button" aria-label="Clear search" onClick={() => onChange("")} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
          <X size={13} />
        </button>
      )}
    </label>
  );
}

export const darkButton = (disabled = false) =>
  ({ display: "inline-flex", alignItems: "center", gap: 6, height: 34, padding: "0 14px", borderRadius: 9, border: 0, background: disabled ? COLOURS.grey300 : COLOURS.ink, color: COLOURS.surface, fontSize: 13, fontWeight: 600, cursor: disabled ? "default" : "pointer" }) as const;
export const lightButton = { display: "inline-flex", alignItems: "center", gap: 6, height: 34, padding: "0 14px", borderRadius: 9, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, fontSize: 13, cursor: "pointer" } as const;
export const card = { background: COLOURS.surface, border: `1px solid ${COLOURS.hairline}`, borderRadius: 12, overflow: "hidden" } as const;
export const fieldInput = { width: "100%", padding: "7px 9px", border: `1px solid ${COLOURS.border}`, borderRadius: 8, fontSize: 13, boxSizing: "border-box" } as const;
