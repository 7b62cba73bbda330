// The third-party box of the grid's name column: a field that filters the account's options.
import { useEffect, useRef, useState } from "react";
import type { KeyboardEvent, Ref } from "react";
import { useTranslation } from "react-i18next";
import { placeBelow } from "../../../kit/placement";
import { CutName } from "../../../kit/Isolate";
import { Portal } from "../../../kit/Portal";
import { useFloatingPlacement } from "../../../kit/useFloatingPlacement";
import type { TierOption } from "./tierRules";
import "../shared/journal.css";
import "../../../kit/motion.css";

export interface TierBoxProps {
  options: readonly TierOption[];
  tier: string;
  accountName: string;
  inputRef: Ref<HTMLInputElement>;
  onPick: (id: string) => void;
  /** Keys the box does not use go to the grid. */
  onGridKey: (event: KeyboardEvent<HTMLInputElement>) => void;
  /** Shown at the right end while a third party is chosen. */
  mark?: string;
}

const LIST_MARGIN = 8;
const LIST_Z = 1100;
const LIST_MAX_HEIGHT = 240;

function badge(option: TierOption): string {
  return option.typeCode || option.typeName.slice(0, 3).toUpperCase();
}

export function TierBox({ options, tier, accountName, inputRef, onPick, onGridKey, mark = "✓" }: TierBoxProps) {
  const { t } = useTranslation("ais");
  const chosen = options.find((option) => option.id === tier);
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState("");
  const [highlight, setHighlight] = useState(0);
  const listRef = useRef<HTMLUListElement>(null);
  // The choice as of now, for the delayed blur: a pick may not have been drawn yet.
  const chosenNow = useRef(chosen?.id ?? "");
  useEffect(() => {
    chosenNow.current = chosen?.id ?? "";
  }, [chosen]);
  const wanted = text.trim().toLowerCase();
  const matches = options.filter((o) => !wanted || o.name.toLowerCase().includes(wanted) || o.ref.toLowerCase().includes(wanted));
  const open = editing && matches.length > 0;
  // The list floats at the window's level under the box, so the grid's scroll box never clips it.
  const boxRef = useRef<HTMLDivElement>(null);
  const { ref: floatRef, placement } = useFloatingPlacement(open, (box, viewport) => {
    const anchor = boxRef.current?.getBoundingClientRect() ?? { left: 0, top: 0, right: 0, bottom: 0, width: box.width };
    return { ...placeBelow(anchor, { ...box, width: anchor.width }, viewport, LIST_MARGIN), width: anchor.width };
  });

  useEffect(() => {
    listRef.current?.children[highlight]?.scrollIntoView?.({ block: "nearest" });
  }, [highlight]);

  const pick = (option: TierOption) => {
    chosenNow.current = option.id;
    onPick(option.id);
    setText(option.name);
    setEditing(false);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (open && event.key === "ArrowDown") {
      event.preventDefault();
      setHighlight((h) => Math.min(h + 1, matches.length - 1));
      return;
    }
    if (open && event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((h) => Math.max(h - 1, 0));
      return;
    }
    if (open && event.key === "Enter") {
      const option = matches[highlight];
      if (option) pick(option);
      onGridKey(event);
      return;
    }
    if (open && event.key === "Escape") {
      event.preventDefault();
      setEditing(false);
      return;
    }
    onGridKey(event);
  };

  const onBlur = () => {
    const typed = text;
    setTimeout(() => {
      setEditing(false);
      if (chosenNow.current) return;
      const byName = options.find((o) => o.name.toLowerCase() === typed.trim().toLowerCase());
      chosenNow.current = byName?.id ?? "";
      onPick(chosenNow.current);
    }, 150);
  };

  return (
    <div className="ais-tier" ref={boxRef}>
      <CutName inline className={chosen && !editing ? "ais-tier-account ais-tier-chosen" : "ais-tier-account"} text={accountName} maxWidth="45%" />
      <input
        ref={inputRef}
        className="ais-cell-input"
        aria-label={t("tierSelect.defaultPlaceholder")}
        placeholder={editing ? t("tierSelect.search") : t("tierSelect.defaultPlaceholder")}
        value={editing ? text : (chosen?.name ?? "")}
        onFocus={() => {
          setEditing(true);
          setText(chosen?.name ?? "");
          setHighlight(0);
        }}
        onChange={(event) => {
          setText(event.target.value);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
        onBlur={onBlur}
      />
      {chosen && !editing && <span className="ais-tier-check">{mark}</span>}
      {open && (
        <Portal>
          <div
            ref={floatRef}
            className="ais-tier-float"
            style={{
              position: "fixed",
              zIndex: LIST_Z,
              left: placement?.x ?? 0,
              top: placement?.y ?? 0,
              width: placement?.width,
              visibility: placement ? "visible" : "hidden",
            }}
          >
            <ul className="ais-tier-list csb" role="listbox" ref={listRef} style={placement ? { maxHeight: Math.min(LIST_MAX_HEIGHT, placement.maxHeight) } : undefined}>
              {matches.map((option, index) => (
                <li
                  key={option.id}
                  role="option"
                  aria-selected={index === highlight}
                  onMouseEnter={() => setHighlight(index)}
                  onMouseDown={(event) => {
                    event.preventDefault();
                    pick(option);
                  }}
                >
                  {option.typeName && (
                    <span className="ais-tier-badge" style={{ color: option.typeColor, background: `${option.typeColor}1a` }}>
                      {badge(option)}
                    </span>
                  )}
                  <bdi className="ais-tier-name">{option.name}</bdi>
                  <span className="ais-tier-ref">{option.ref}</span>
                </li>
              ))}
            </ul>
          </div>
        </Portal>
      )}
    </div>
  );
}
