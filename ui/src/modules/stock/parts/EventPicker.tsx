import { ChevronDown } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { stockEventTypes } from "../data/stockEventTypes";
import type { StockEventType } from "../data/types";
import { matchingItems, moveHighlight } from "../rules/pickerRules";
import { COLOURS } from "../../../kit/tokens";

const ACCENT = COLOURS.violet600;

export function EventPicker({ value, onChange }: { value: string; onChange: (event: StockEventType) => void }) {
  const current = stockEventTypes.find((type) => type.id === value) ?? stockEventTypes[0];
  const [open, setOpen] = useState(false);
  const [text, setText] = useState("");
  const [highlight, setHighlight] = useState(0);
  const root = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const matches = matchingItems(stockEventTypes, text);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [open]);

  function choose(type: StockEventType) {
    onChange(type);
    setOpen(false);
    button.current?.focus();
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((index) => moveHighlight(index, event.key === "ArrowDown" ? 1 : -1, matches.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      const type = matches[highlight];
      if (type) choose(type);
    } else if (event.key === "Escape") {
      setOpen(false);
      button.current?.focus();
    } else if (event.key === "Tab") {
      setOpen(false);
    }
  }

  return (
    <div className="stk-picker" ref={root}>
      <button
        ref={button}
        type="button"
        className="stk-event-button"
        aria-haspopup="listbox"
        aria-expanded={open}
        onClick={() => {
          setText("");
          setHighlight(0);
          setOpen((shown) => !shown);
        }}
      >
        <span className="stk-code" style={{ color: ACCENT, borderColor: `${ACCENT}40` }}>
          {current.code}
        </span>
        <span style={{ color: current.id === stockEventTypes[0].id ? COLOURS.muted : ACCENT }}>{current.name}</span>
        <ChevronDown size={12} aria-hidden />
      </button>
      {open && (
        <div className="stk-event-panel">
          <input
            autoFocus
            className="stk-input"
            placeholder="Search event..."
            value={text}
            onChange={(event) => {
              setText(event.target.value);
              setHighlight(0);
            }}
            onKeyDown={onKeyDown}
          />
          <ul role="listbox">
            {matches.map((type, index) => (
              <li key={type.id} role="option" aria-selected={index === highlight} onClick={() => choose(type)}>
                <span className="stk-code" style={{ color: ACCENT, borderColor: `${ACCENT}40` }}>
                  {type.code}
                </span>
                <span>{type.name}</span>
                {type.id === current.id && <span style={{ color: ACCENT }}>✓</span>}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
