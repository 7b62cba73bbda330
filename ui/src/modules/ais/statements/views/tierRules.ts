// Which third parties the balance view shows, and how they are counted and summed.
import type { TierType } from "../../stores";
import type { ReportLang } from "../books/bookRows";
import { fromCentimes, toCentimes } from "../format/amounts";
import type { TierLedgerSummaryRow } from "../state/tierLedger.store";

export function typeName(t: TierType, lang: ReportLang): string {
  if (lang === "ar") return t.name_ar || t.name;
  if (lang === "en") return t.name_en || t.name;
  return t.name;
}

/** Types in the list's order that have at least one row, with their counts. */
export function typeChips(rows: readonly TierLedgerSummaryRow[], types: readonly TierType[]): { type: TierType; count: number }[] {
  return types.map((type) => ({ type, count: rows.filter((r) => r.tier_type_id === type.id).length })).filter((c) => c.count > 0);
}

export function shownTiers(rows: readonly TierLedgerSummaryRow[], filter: string, search: string): TierLedgerSummaryRow[] {
  const q = search.toLowerCase();
  return rows.filter(
    (r) => (filter === "all" || r.tier_type_id === filter) && (q === "" || r.name.toLowerCase().includes(q) || r.ref_code.toLowerCase().includes(q)),
  );
}

export function tierTotals(rows: readonly TierLedgerSummaryRow[]) {
  const sum = (pick: (r: TierLedgerSummaryRow) => number) => fromCentimes(rows.reduce((s, r) => s + toCentimes(pick(r)), 0));
  return {
    solde_debit: sum((r) => r.solde_debit),
    solde_credit: sum((r) => r.solde_credit),
    total_debit: sum((r) => r.total_debit),
    total_credit: sum((r) => r.total_credit),
  };
}
