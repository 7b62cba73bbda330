// One cell of the template grid: an account, the label, the input/formula switch or the formula.
import type { KeyboardEvent } from "react";
import { unknownAccount } from "../quick/formula/evaluate";
import { getAccountLabel } from "../shared/accountLabels";
import type { Account } from "../stores";
import { setTemplateAccount, toggleTemplateMode } from "./templateRules";
import type { TemplateFormLine } from "./templateRules";

export const TEMPLATE_HEADERS = ["Débit", "Crédit", "Libellé", "Mode", "Expression ƒ"];

export interface TemplateLineCellProps {
  line: TemplateFormLine;
  row: number;
  col: number;
  accounts: readonly Account[];
  /** The chart's account numbers, null while none is known: a formula naming another account is marked. */
  chart: ReadonlySet<string> | null;
  cellRef: (element: HTMLElement | null) => void;
  onKeyDown: (event: KeyboardEvent<HTMLElement>, row: number, col: number) => void;
  onLine: (row: number, change: (line: TemplateFormLine) => TemplateFormLine) => void;
}

export function TemplateLineCell({ line, row, col, accounts, chart, cellRef, onKeyDown, onLine }: TemplateLineCellProps) {
  const keys = (event: KeyboardEvent<HTMLElement>) => onKeyDown(event, row, col);
  const label = `${TEMPLATE_HEADERS[col]} ${row + 1}`;
  const dash = <input ref={cellRef} className="ais-cell-input ais-cell-off" aria-label={label} readOnly tabIndex={-1} value="" placeholder="—" onKeyDown={keys} />;
  if (col === 0 || col === 1) {
    const side = col === 0 ? "debit" : "credit";
    if (line.type !== "normal" && line.type !== side) return dash;
    const value = line[side];
    const unknown = accounts.length > 0 && value !== "" && !accounts.some((account) => account.num === value);
    return (
      <input
        ref={cellRef}
        className={`ais-cell-input ais-cell-account${unknown ? " ais-cell-unknown" : ""}`}
        aria-label={label}
        inputMode="numeric"
        placeholder={col === 0 ? "411" : "701"}
        value={value}
        onChange={(event) => /^\d*$/.test(event.target.value) && onLine(row, (l) => setTemplateAccount(l, side, event.target.value))}
        onKeyDown={keys}
      />
    );
  }
  if (line.type === "normal") return dash;
  if (col === 2) {
    const account = line[line.type];
    const accountName = accounts.find((a) => a.num === account)?.name || getAccountLabel(account);
    return (
      <input dir="auto"
        ref={cellRef}
        className="ais-cell-input"
        aria-label={label}
        placeholder={(account && accountName) || "Libellé…"}
        value={line.labelOverride}
        onChange={(event) => onLine(row, (l) => ({ ...l, labelOverride: event.target.value }))}
        onKeyDown={keys}
      />
    );
  }
  if (col === 3) {
    return (
      <button ref={cellRef} type="button" className={line.isInput ? "ais-mode ais-mode-input" : "ais-mode ais-mode-formula"} onClick={() => onLine(row, toggleTemplateMode)} onKeyDown={keys}>
        {line.isInput ? "✏ Saisie" : "ƒ Formule"}
      </button>
    );
  }
  if (line.isInput) return <input ref={cellRef} className="ais-cell-input ais-cell-off" aria-label={label} readOnly tabIndex={-1} value="— saisie utilisateur —" onKeyDown={keys} />;
  const stranger = unknownAccount(line.expr, chart) !== undefined;
  return (
    <span className="ais-computed">
      <input
        ref={cellRef}
        className={`ais-cell-input ais-cell-formula${stranger ? " ais-cell-unknown" : ""}`}
        aria-label={label}
        aria-invalid={stranger || undefined}
        dir="ltr"
        placeholder="Amt(601) * _tva20"
        value={line.expr}
        onChange={(event) => onLine(row, (l) => ({ ...l, expr: event.target.value }))}
        onKeyDown={keys}
      />
      <span className="ais-fx">ƒ</span>
    </span>
  );
}
