import { useEffect, useRef, useState } from "react";
import { sampleSuppliers } from "../data/sampleSuppliers";
import type { Supplier } from "../data/types";
import { usePickerField } from "./usePickerField";
import { COLOURS } from "../../../kit/tokens";

const ACCENT = COLOURS.blue600;

export function SupplierPicker({ value, onChange }: { value: string | null; onChange: (supplier: Supplier | null) => void }) {
  const chosen = sampleSuppliers.find((supplier) => supplier.id === value) ?? null;
  const [editing, setEditing] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const picker = usePickerField({
    items: sampleSuppliers,
    onTake: onChange,
    onClear: () => onChange(null),
    onDone: () => setEditing(false),
  });
  const { open, close } = picker;

  useEffect(() => {
    if (editing) input.current?.focus();
  }, [editing]);
  useEffect(() => {
    if (!open) return;
    window.addEventListener("scroll", close, true);
    window.addEventListener("resize", close);
    return () => {
      window.removeEventListener("scroll", close, true);
      window.removeEventListener("resize", close);
    };
  }, [open, close]);

  if (chosen && !editing) {
    return (
      <button type="button" className="stk-picked" style={{ color: ACCENT }} onClick={() => setEditing(true)}>
        {chosen.name} ✓
      </button>
    );
  }
  return (
    <div className="stk-picker">
      <input ref={input} className="stk-input" placeholder="search supplier…" aria-label="Supplier" {...picker.inputProps} />
      {picker.open && (
        <ul className="stk-dropdown" role="listbox" style={{ minWidth: 260 }}>
          {picker.matches.length === 0 && <li className="stk-muted">No suppliers found</li>}
          {picker.matches.map((supplier, index) => (
            <li
              key={supplier.id}
              role="option"
              aria-selected={index === picker.highlight}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => picker.take(supplier)}
            >
              <span className="stk-code" style={{ color: ACCENT, borderColor: `${ACCENT}40` }}>
                {supplier.code}
              </span>
              <span>{supplier.name}</span>
              {supplier.id === value && <span style={{ color: ACCENT }}>✓</span>}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
