import { Check, ChevronDown } from "lucide-react";
import type { ReactNode } from "react";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../dms.css";

interface Props {
  label: string;
  active: boolean;
  open: boolean;
  onToggle: () => void;
  onClose: () => void;
  children: ReactNode;
}

// One of the filter bar's drop-downs; the page keeps at most one open.
export function FilterDropdown({ label, active, open, onToggle, onClose, children }: Props) {
  return (
    <div style={{ position: "relative" }} onMouseDown={(event) => event.stopPropagation()}>
      <button type="button" aria-expanded={open} onClick={onToggle} style={{ display: "inline-flex", alignItems: "center", gap: 6, height: 34, padding: "0 12px", borderRadius: 9, border: `1px solid ${COLOURS.border}`, background: active ? COLOURS.ink : COLOURS.surface, color: active ? COLOURS.surface : COLOURS.grey700, fontSize: 12.5, cursor: "pointer", whiteSpace: "nowrap" }}>
        {label}
        <ChevronDown size={13} />
      </button>
      {open && (
        <>
          <div onClick={onClose} style={{ position: "fixed", inset: 0, zIndex: 30 }} />
          <div role="menu" className="dms-pop-in dms-scroll" style={{ position: "absolute", zIndex: 31, top: 40, left: 0, minWidth: 220, maxHeight: 320, overflowY: "auto", background: COLOURS.surface, border: `1px solid ${COLOURS.border}`, borderRadius: 12, boxShadow: "0 12px 32px rgba(0,0,0,.1)", padding: 4 }}>
            {children}
          </div>
        </>
      )}
    </div>
  );
}

export function DropdownItem({ checked, label, onSelect, box }: { checked: boolean; label: string; onSelect: () => void; box?: boolean }) {
  return (
    <button type="button" role={box ? "menuitemcheckbox" : "menuitemradio"} aria-checked={checked} onClick={onSelect} className="dms-row-hover" style={{ width: "100%", display: "flex", alignItems: "center", gap: 8, padding: "7px 10px", border: 0, background: "transparent", fontSize: 12.5, cursor: "pointer", textAlign: "left", borderRadius: 8 }}>
      {box ? (
        <span style={{ width: 14, height: 14, borderRadius: 4, border: `1.5px solid ${COLOURS.grey300}`, background: checked ? COLOURS.ink : COLOURS.surface, color: COLOURS.surface, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>{checked && <Check size={10} />}</span>
      ) : null}
      <span style={{ flex: 1 }}>{label}</span>
      {!box && checked && <Check size={13} />}
    </button>
  );
}
