// The general ledger's summary: for every account holding a balance at either date or moved
// between them, the opening balance (the day before the period), the period's debit and credit,
// and the closing balance at its end. Read from two trial balances: the period's movements and
// the balances at the end date; the opening is the closing less the period's net, so every row
// ties (closing = opening + debit − credit) in centimes.
import { fromCentimes, toCentimes } from "../format/amounts";
import { ownRows, sortByAccountNum, type BookBalanceRow } from "./bookRows";

export interface LedgerSummaryRow {
  account_num: string;
  account_name: string;
  is_aggregate?: boolean;
  /** Balances are signed, debit positive. */
  opening: number;
  debit: number;
  credit: number;
  closing: number;
}

export interface LedgerSummaryTotals {
  opening: number;
  debit: number;
  credit: number;
  closing: number;
}

const rowKey = (row: BookBalanceRow) => `${row.account_num}${row.is_aggregate ? "+" : ""}`;

/** The summary's rows, by account number; `period` holds the period's movements, `atEnd` the balances at its end date. */
export function ledgerSummaryRows(period: readonly BookBalanceRow[], atEnd: readonly BookBalanceRow[]): LedgerSummaryRow[] {
  const moved = new Map(period.map((row) => [rowKey(row), row]));
  const ended = new Map(atEnd.map((row) => [rowKey(row), row]));
  const rows: LedgerSummaryRow[] = [];
  for (const key of new Set([...ended.keys(), ...moved.keys()])) {
    const movement = moved.get(key);
    const end = ended.get(key);
    const named = (end ?? movement)!;
    const debit = toCentimes(movement?.total_debit ?? 0);
    const credit = toCentimes(movement?.total_credit ?? 0);
    // An account moved in the period but absent from the end's balances ends at what it moved.
    const closing = end ? toCentimes(end.solde_debit) - toCentimes(end.solde_credit) : debit - credit;
    const opening = closing - (debit - credit);
    if (opening === 0 && debit === 0 && credit === 0 && closing === 0) continue;
    rows.push({
      account_num: named.account_num,
      account_name: named.account_name,
      ...(named.is_aggregate ? { is_aggregate: true } : {}),
      opening: fromCentimes(opening),
      debit: fromCentimes(debit),
      credit: fromCentimes(credit),
      closing: fromCentimes(closing),
    });
  }
  // A stable sort: an aggregate and its own account's row of one number keep the server's order.
  return sortByAccountNum(rows, (row) => row.account_num);
}

/** The totals over the own rows (aggregates would count twice); they tie as each row does. */
export function ledgerSummaryTotals(rows: readonly LedgerSummaryRow[]): LedgerSummaryTotals {
  const sum = (pick: (row: LedgerSummaryRow) => number) => fromCentimes(ownRows(rows).reduce((total, row) => total + toCentimes(pick(row)), 0));
  return { opening: sum((row) => row.opening), debit: sum((row) => row.debit), credit: sum((row) => row.credit), closing: sum((row) => row.closing) };
}
