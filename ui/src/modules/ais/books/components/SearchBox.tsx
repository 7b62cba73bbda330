// A search field with a clear button while it holds text.
import { Search, X } from "lucide-react";
import { COLOURS } from "../../../../kit/tokens";

export function SearchBox({ value, onChange, placeholder, width = 220 }: { value: string; onChange: (v: string) => void; placeholder: string; width?: number }) {
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 6, width, padding: "4px 8px", border: `1px solid ${COLOURS.border}`, borderRadius: 6, background: COLOURS.surface }}>
      <Search size={13} color={COLOURS.faint} aria-hidden />
      <input
        type="search"
        value={value}
        onChange={(e) => onChange(e.target.value)}
        placeholder={placeholder}
        aria-label={placeholder}
        style={{ flex: 1, minWidth: 0, border: "none", outline: "none", fontSize: 12, background: "transparent" }}
      />
      {value && (
        <button type="button" aria-label="clear" onClick={() => onChange("")} style={{ border: "none", background: "none", cursor: "pointer", padding: 0 }}>
          <X size={12} />
        </button>
      )}
    </div>
  );
}

/** A previous/next arrow button. */
export function StepButton({ dir, disabled, onClick, label }: { dir: "prev" | "next"; disabled: boolean; onClick: () => void; label: string }) {
  return (
    <button
      type="button"
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
      style={{ border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, borderRadius: 6, width: 28, height: 28, cursor: disabled ? "default" : "pointer", opacity: disabled ? 0.35 : 1 }}
    >
      {dir === "prev" ? "‹" : "›"}
    </button>
  );
}
