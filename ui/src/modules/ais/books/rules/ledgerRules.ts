// One account's ledger: months on screen, the export rows, the picker's search.
import type { PlainRow } from "../../export";
import { exportableShown } from "../../export/exportable";
import type { Account, AccountLedger, LedgerMovement } from "../../stores";
import { fmt } from "../../../../kit/money";
import { figureColumnWidth } from "../../shared/figureWidth";
import { toCents } from "./money";

/**
 * The account whose ledger shows: the one picked when the chart held holds it, else the chart's
 * first; none ("") while no chart is held, so no account of another company (or none at all) is asked.
 */
export function ledgerAccount(picked: string, chart: readonly string[]): string {
  return chart.includes(picked) ? picked : (chart[0] ?? "");
}

export interface LedgerMonth {
  key: string;
  movements: LedgerMovement[];
  debit: number;
  credit: number;
  /** debit − credit, centimes. */
  balance: number;
}

export function ledgerMonths(movements: readonly LedgerMovement[]): LedgerMonth[] {
  const months = new Map<string, LedgerMonth>();
  for (const m of movements) {
    const key = m.date.slice(0, 7);
    const month = months.get(key) ?? { key, movements: [], debit: 0, credit: 0, balance: 0 };
    month.movements.push(m);
    month.debit += toCents(m.debit);
    month.credit += toCents(m.credit);
    month.balance = month.debit - month.credit;
    months.set(key, month);
  }
  return [...months.values()].sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
}

/** The table's rows in order: each month's header, then its movements while it is open. */
export type LedgerLine = { kind: "month"; month: LedgerMonth } | { kind: "movement"; movement: LedgerMovement; key: string };

export function ledgerLines(months: readonly LedgerMonth[], closed: ReadonlySet<string>): LedgerLine[] {
  const lines: LedgerLine[] = [];
  for (const month of months) {
    lines.push({ kind: "month", month });
    if (closed.has(month.key)) continue;
    month.movements.forEach((movement, i) => lines.push({ kind: "movement", movement, key: `${month.key}-${i}` }));
  }
  return lines;
}

// The balance column holds the side tag ("D", "C") after the figure.
const SIDE_TAG_PX = 24;
const MIN_AMOUNT_PX = 120;
const MIN_BALANCE_PX = 108;

/** Column widths that hold the ledger's widest debit, credit and balance whole, in any language. */
export function ledgerColumnWidths(ledger: AccountLedger | null, months: readonly LedgerMonth[]): { amount: number; balance: number } {
  const movements = ledger?.movements ?? [];
  const amounts = [ledger?.total_debit ?? 0, ledger?.total_credit ?? 0, ...movements.flatMap((m) => [m.debit, m.credit]), ...months.flatMap((m) => [m.debit / 100, m.credit / 100])];
  const balances = [ledger?.opening_balance ?? 0, ledger?.closing_balance ?? 0, ...movements.map((m) => m.running_balance), ...months.map((m) => m.balance / 100)];
  return {
    amount: figureColumnWidth(amounts.map((value) => fmt(value)), MIN_AMOUNT_PX),
    balance: figureColumnWidth(balances.map((value) => fmt(Math.abs(value))), MIN_BALANCE_PX - SIDE_TAG_PX) + SIDE_TAG_PX,
  };
}

/**
 * The ledger that may be saved under account `num`: the one on screen once it is that account's
 * and no newer load runs; null while the previous account's lines still show.
 */
export function exportableLedger(ledger: AccountLedger | null, num: string, loading: boolean): AccountLedger | null {
  return exportableShown(ledger, ledger?.account_num, num, loading);
}

export function ledgerExportRows(ledger: AccountLedger | null): PlainRow[] {
  const opening = ledger?.opening_balance ?? 0;
  return [
    { Date: "", Libellé: "Solde d'ouverture", Tier: "", Débit: opening >= 0 ? opening : 0, Crédit: opening < 0 ? Math.abs(opening) : 0, Solde: opening },
    ...(ledger?.movements ?? []).map((m) => ({
      Date: m.date,
      Libellé: m.entry_label ?? "",
      Tier: m.tier_name ?? "",
      Débit: m.debit,
      Crédit: m.credit,
      Solde: m.running_balance,
    })),
    { Date: "TOTAL", Libellé: "", Tier: "", Débit: ledger?.total_debit ?? 0, Crédit: ledger?.total_credit ?? 0, Solde: ledger?.closing_balance ?? 0 },
  ];
}

/** Accounts whose number holds the text as typed, or whose shown name holds it in lower case. */
export function pickerAccounts(accounts: readonly Account[], search: string, nameOf: (a: Account) => string): Account[] {
  if (search === "") return [...accounts];
  const needle = search.toLowerCase();
  return accounts.filter((a) => a.num.includes(search) || nameOf(a).toLowerCase().includes(needle));
}
