// One cell of the quick grid: the account on its side, the name or third-party box, the amount
// typed on an input line or computed on the others.
import type { KeyboardEvent } from "react";
import { useAtomValue } from "../../../shell/state/jotai";
import { getAccountLabel } from "../shared/accountLabels";
import { fmtFr } from "../shared/aisData";
import { accountsAtom, tierTypesAtom, tiersAtom } from "../stores";
import { TierBox } from "../entries/TierBox";
import { accountNeedsTier, tierOptionsForAccount } from "../entries/tierRules";
import type { QuickEntryLine } from "./quickLines";

export interface QuickLineCellProps {
  line: QuickEntryLine;
  lineIndex: number;
  col: number;
  cellRef: (element: HTMLInputElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>, row: number, col: number) => void;
  onUpdAmount: (row: number, text: string) => void;
  onUpdTier: (row: number, id: string) => void;
}

const AMOUNT_TEXT = /^(-?[\d.,]*)$/;

export function QuickLineCell({ line, lineIndex, col, cellRef, onKeyDown, onUpdAmount, onUpdTier }: QuickLineCellProps) {
  const accounts = useAtomValue(accountsAtom);
  const tierTypes = useAtomValue(tierTypesAtom);
  const tiers = useAtomValue(tiersAtom);
  const keys = (event: KeyboardEvent<HTMLInputElement>) => onKeyDown(event, lineIndex, col);
  const label = `${["Debit account", "Credit account", "Name", "Debit amount", "Credit amount"][col]} ${lineIndex + 1}`;
  const readOnly = (value: string, className = "ais-cell-input ais-cell-off") => (
    <input ref={cellRef} className={className} aria-label={label} readOnly tabIndex={-1} value={value} placeholder="—" onKeyDown={keys} />
  );

  if (col === 0 || col === 1) return readOnly((col === 0) === (line.type === "debit") ? line.account : "", "ais-cell-input ais-cell-account ais-cell-off");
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
    return readOnly(name, "ais-cell-input ais-cell-name");
  }
  const onSide = (col === 3) === (line.type === "debit");
  if (!onSide) return readOnly("");
  if (!line.isInput) {
    return (
      <span className="ais-computed">
        {readOnly(line.amountComputed ? fmtFr(line.amountComputed) : "", "ais-cell-input ais-cell-amount ais-cell-formula")}
        <span className="ais-fx">ƒ</span>
      </span>
    );
  }
  return (
    <input
      ref={cellRef}
      className="ais-cell-input ais-cell-amount"
      aria-label={label}
      inputMode="decimal"
      placeholder="0.00"
      value={line.amountInput}
      onChange={(event) => {
        if (AMOUNT_TEXT.test(event.target.value)) onUpdAmount(lineIndex, event.target.value);
      }}
      onKeyDown={keys}
    />
  );
}
