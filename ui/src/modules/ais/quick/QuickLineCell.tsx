// One cell of the quick grid: the account on its side, the name or third-party box, the amount
// typed on an input line or computed on the others.
import { useCallback } from "react";
import type { KeyboardEvent } from "react";
import { CutName } from "../../../kit/Isolate";
import { useAtomValue } from "../../../shell/state/jotai";
import { getAccountLabel } from "../shared/accountLabels";
import { fmtFr } from "../shared/aisData";
import { accountsAtom, tierTypesAtom, tiersAtom } from "../stores";
import { TierBox } from "../entries/TierBox";
import { accountNeedsTier, tierOptionsForAccount } from "../entries/tierRules";
import { useLineField, useLineText } from "./linesFeed";
import type { QuickEntryLine } from "./quickLines";

export interface QuickLineCellProps {
  line: QuickEntryLine;
  lineIndex: number;
  col: number;
  cellRef: (element: HTMLElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLElement>, row: number, col: number) => void;
  onUpdAmount: (row: number, text: string) => void;
  onUpdTier: (row: number, id: string) => void;
}

const AMOUNT_TEXT = /^(-?[\d., \u00a0\u202f]*)$/;

interface ReadOnlyProps {
  label: string;
  value: string;
  className?: string;
  cellRef: (element: HTMLElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLElement>) => void;
}

// A plain element, not a component of its own: the grid draws hundreds of these.
function readOnlyCell({ label, value, className = "ais-cell-input ais-cell-off", cellRef, onKeyDown }: ReadOnlyProps) {
  return <input ref={cellRef} className={className} aria-label={label} readOnly tabIndex={-1} value={value} placeholder="—" onKeyDown={onKeyDown} />;
}

// The line's name, cut at its own end whatever the page's direction, the whole name in its tooltip.
function nameCell({ label, value, cellRef, onKeyDown }: ReadOnlyProps) {
  return (
    <span ref={cellRef} role="textbox" aria-readonly="true" aria-label={label} tabIndex={-1} className="ais-cell-input ais-cell-name ais-cell-cut" onKeyDown={onKeyDown}>
      <CutName text={value || "—"} />
    </span>
  );
}

type AmountProps = Omit<ReadOnlyProps, "value" | "className"> & { row: number };

const figureText = (amount: number | undefined) => (amount ? fmtFr(amount) : "");

// Only the figure reads the amount: the frame around it stays as drawn. A computed figure is text,
// not a field, written by the lines feed: a keystroke that changes 58 of them writes 58 text nodes
// and nothing else.
function ComputedAmount({ row, label, cellRef, onKeyDown }: AmountProps) {
  const figureRef = useLineText(row, "amountComputed", figureText);
  const refs = useCallback(
    (element: HTMLElement | null) => {
      figureRef.current = element;
      cellRef(element);
    },
    [figureRef, cellRef],
  );
  return <span ref={refs} role="textbox" aria-readonly="true" aria-label={label} tabIndex={-1} className="ais-cell-input ais-cell-amount ais-cell-formula ais-cell-text" onKeyDown={onKeyDown} />;
}

function TypedAmount({ row, label, cellRef, onKeyDown, onUpdAmount }: AmountProps & { onUpdAmount: (row: number, text: string) => void }) {
  const text = useLineField(row, "amountInput", "");
  return (
    <input
      ref={cellRef}
      className="ais-cell-input ais-cell-amount"
      aria-label={label}
      inputMode="decimal"
      placeholder="0.00"
      value={text}
      onChange={(event) => {
        if (AMOUNT_TEXT.test(event.target.value)) onUpdAmount(row, event.target.value);
      }}
      onKeyDown={onKeyDown}
    />
  );
}

export function QuickLineCell({ line, lineIndex, col, cellRef, onKeyDown, onUpdAmount, onUpdTier }: QuickLineCellProps) {
  const accounts = useAtomValue(accountsAtom);
  const tierTypes = useAtomValue(tierTypesAtom);
  const tiers = useAtomValue(tiersAtom);
  const keys = (event: KeyboardEvent<HTMLElement>) => onKeyDown(event, lineIndex, col);
  const label = `${["Debit account", "Credit account", "Name", "Debit amount", "Credit amount"][col]} ${lineIndex + 1}`;
  const cell = { label, cellRef, onKeyDown: keys };

  if (col === 0 || col === 1) {
    return readOnlyCell({ ...cell, value: (col === 0) === (line.type === "debit") ? line.account : "", className: "ais-cell-input ais-cell-account ais-cell-off" });
  }
  if (col === 2) {
    const name = line.labelOverride || accounts.find((a) => a.num === line.account)?.name || getAccountLabel(line.account);
    if (accountNeedsTier(tierTypes, accounts, line.account)) {
      return (
        <TierBox
          options={tierOptionsForAccount(tierTypes, tiers, accounts, line.account)}
          tier={line.tier}
          accountName={`${name} :`}
          inputRef={cellRef}
          onPick={(id) => onUpdTier(lineIndex, id)}
          onGridKey={keys}
          mark="!"
        />
      );
    }
    return nameCell({ ...cell, value: name });
  }
  const onSide = (col === 3) === (line.type === "debit");
  if (!onSide) return readOnlyCell({ ...cell, value: "" });
  if (line.isInput) return <TypedAmount {...cell} row={lineIndex} onUpdAmount={onUpdAmount} />;
  return (
    <span className="ais-computed">
      <ComputedAmount {...cell} row={lineIndex} />
      <span className="ais-fx">ƒ</span>
    </span>
  );
}
