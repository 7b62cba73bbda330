// The trial balance and the balances of third parties, from the answers to the screen and export.
import type { PlainRow } from "../../export";
import { exportableShown } from "../../export/exportable";
import type { TierBalanceRow, TrialBalance, TrialBalanceLine } from "../../stores";
import { toCents } from "./money";
import { contains, numericCompare, searchNeedle } from "./text";

/** Four sums in centimes: movements debit/credit, balances debit/credit. */
export interface Sums {
  debit: number;
  credit: number;
  soldeDebit: number;
  soldeCredit: number;
}

const zero = (): Sums => ({ debit: 0, credit: 0, soldeDebit: 0, soldeCredit: 0 });

function add(sum: Sums, line: Sums): void {
  sum.debit += line.debit;
  sum.credit += line.credit;
  sum.soldeDebit += line.soldeDebit;
  sum.soldeCredit += line.soldeCredit;
}

export interface TrialLine extends Sums {
  num: string;
  name: string;
  cls: number;
}

export interface TrialGroup {
  cls: number;
  lines: TrialLine[];
  sums: Sums;
}

export interface TrialView {
  lines: TrialLine[];
  groups: TrialGroup[];
  sums: Sums;
  /** |Σ debit − Σ credit| in centimes. */
  diff: number;
}

function lineOf(row: TrialBalanceLine): TrialLine {
  return {
    num: row.account_num,
    name: row.account_name,
    cls: row.class,
    debit: toCents(row.total_debit),
    credit: toCents(row.total_credit),
    soldeDebit: toCents(row.solde_debit),
    soldeCredit: toCents(row.solde_credit),
  };
}

/** The own rows only: an aggregate would count its sub-accounts' postings a second time. */
export function deriveTrialBalance(answer: TrialBalance | null, chosenClass: number | null, search: string): TrialView {
  const needle = searchNeedle(search);
  const lines = (answer?.accounts ?? [])
    .filter((r) => !r.is_aggregate)
    .map(lineOf)
    .filter((l) => l.num.length > 1)
    .sort((a, b) => numericCompare(a.num, b.num))
    .filter((l) => chosenClass === null || l.cls === chosenClass)
    .filter((l) => needle === null || l.num.includes(needle) || contains(l.name, needle));
  const byClass = new Map<number, TrialGroup>();
  const sums = zero();
  for (const line of lines) {
    const group = byClass.get(line.cls) ?? { cls: line.cls, lines: [], sums: zero() };
    group.lines.push(line);
    add(group.sums, line);
    add(sums, line);
    byClass.set(line.cls, group);
  }
  const groups = [...byClass.values()].sort((a, b) => a.cls - b.cls);
  return { lines, groups, sums, diff: Math.abs(sums.debit - sums.credit) };
}

const dinars = (cents: number) => cents / 100;

export function trialExportRows(view: TrialView): PlainRow[] {
  const row = (num: string, name: string, s: Sums): PlainRow => ({
    "N° Compte": num,
    Libellé: name,
    "Mvt Débit": dinars(s.debit),
    "Mvt Crédit": dinars(s.credit),
    "Solde Débit": dinars(s.soldeDebit),
    "Solde Crédit": dinars(s.soldeCredit),
  });
  return [...view.lines.map((l) => row(l.num, l.name, l)), row("TOTAL", "", view.sums)];
}

export interface TierBalanceView {
  rows: TierBalanceRow[];
  sums: Sums;
  diff: number;
}

/** A third party's four sums in centimes. */
export function tierRowSums(r: TierBalanceRow): Sums {
  return { debit: toCents(r.total_debit), credit: toCents(r.total_credit), soldeDebit: toCents(r.solde_debit), soldeCredit: toCents(r.solde_credit) };
}

export function deriveTierBalances(rows: readonly TierBalanceRow[], search: string): TierBalanceView {
  const needle = searchNeedle(search);
  const shown = [...rows]
    .sort((a, b) => numericCompare(a.ref_code, b.ref_code))
    .filter(
      (r) =>
        needle === null ||
        String(r.ref_code ?? "").includes(needle) ||
        contains(r.name ?? "", needle) ||
        (r.account_num ? r.account_num.includes(needle) : false),
    );
  const sums = zero();
  for (const r of shown) {
    add(sums, tierRowSums(r));
  }
  return { rows: shown, sums, diff: Math.abs(sums.debit - sums.credit) };
}

/**
 * The balances that may be saved under type `typeId`: the view on screen once all its rows are that
 * type's and no newer load runs; null while the previous type's rows still show or none are shown.
 */
export function exportableTierBalances(view: TierBalanceView, typeId: string | null, loading: boolean): TierBalanceView | null {
  const types = new Set(view.rows.map((r) => r.tier_type_id));
  return exportableShown(view, types.size === 1 ? [...types][0] : null, typeId, loading);
}

export function tierBalanceExportRows(view: TierBalanceView): PlainRow[] {
  const rows: PlainRow[] = view.rows.map((r) => ({
    "Réf.": r.ref_code,
    "N° Compte": r.account_num ?? null,
    Libellé: r.name,
    "Mvt Débit": r.total_debit,
    "Mvt Crédit": r.total_credit,
    "Solde Débit": r.solde_debit,
    "Solde Crédit": r.solde_credit,
  }));
  const s = view.sums;
  rows.push({
    "Réf.": "TOTAL",
    "N° Compte": "",
    Libellé: "",
    "Mvt Débit": dinars(s.debit),
    "Mvt Crédit": dinars(s.credit),
    "Solde Débit": dinars(s.soldeDebit),
    "Solde Crédit": dinars(s.soldeCredit),
  });
  return rows;
}
