// One cell of the manual grid: an account or amount field, the third-party box, or a read-only
// field; every cell hands its keys to the grid.
import type { KeyboardEvent } from "react";
import { useAtomValue } from "../../../shell/state/jotai";
import { getAccountLabel } from "../shared/accountLabels";
import { ENTRY_COLUMN_FIELDS, ENTRY_COLUMN_PLACEHOLDERS, lineAccount } from "../shared/constants";
import { accountsAtom, tierTypesAtom, tiersAtom } from "../stores";
import { acceptsText, cellEditable } from "./gridKeys";
import type { LineField } from "./manualLines";
import { TierBox } from "./TierBox";
import { accountNeedsTier, tierOptionsForAccount } from "./tierRules";
import type { EntryFormLine } from "./types";

export interface LineCellProps {
  line: EntryFormLine;
  lineIndex: number;
  col: number;
  cellRef: (element: HTMLInputElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>, row: number, col: number) => void;
  onUpdate: (row: number, field: LineField, value: string) => void;
}

export function LineCell({ line, lineIndex, col, cellRef, onKeyDown, onUpdate }: LineCellProps) {
  const accounts = useAtomValue(accountsAtom);
  const tierTypes = useAtomValue(tierTypesAtom);
  const tiers = useAtomValue(tiersAtom);
  const account = lineAccount(line);
  const keys = (event: KeyboardEvent<HTMLInputElement>) => onKeyDown(event, lineIndex, col);
  const label = `${["Debit account", "Credit account", "Name", "Debit amount", "Credit amount"][col]} ${lineIndex + 1}`;

  if (col === 2) {
    const accountName = accounts.find((a) => a.num === account)?.name || getAccountLabel(account);
    if (accountNeedsTier(tierTypes, accounts, account)) {
      return (
        <TierBox
          options={tierOptionsForAccount(tierTypes, tiers, accounts, account)}
          tier={line.tier}
          accountName={accountName}
          inputRef={cellRef}
          onPick={(id) => onUpdate(lineIndex, "tier", id)}
          onGridKey={keys}
        />
      );
    }
    return <input ref={cellRef} className="ais-cell-input ais-cell-name" aria-label={label} dir="auto" readOnly tabIndex={-1} value={accountName} placeholder="—" onKeyDown={keys} />;
  }

  const field = ENTRY_COLUMN_FIELDS[col] as LineField;
  if (!cellEditable(line, col)) {
    return <input ref={cellRef} className="ais-cell-input ais-cell-off" aria-label={label} readOnly tabIndex={-1} value="" placeholder="—" onKeyDown={keys} />;
  }
  const isAmount = col >= 3;
  return (
    <input
      ref={cellRef}
      className={isAmount ? "ais-cell-input ais-cell-amount" : "ais-cell-input ais-cell-account"}
      aria-label={label}
      inputMode={isAmount ? "decimal" : "numeric"}
      placeholder={ENTRY_COLUMN_PLACEHOLDERS[col]}
      value={line[field]}
      onChange={(event) => {
        if (acceptsText(col, event.target.value)) onUpdate(lineIndex, field, event.target.value);
      }}
      onKeyDown={keys}
    />
  );
}
