// Which generated statements the list shows for a search text and a type filter.
import type { StatementSummary } from "./statementTypes";
import { COLOURS } from "../../../../kit/tokens";

export function statementMatches(s: StatementSummary, search: string, type: string, shortMonths: readonly string[]): boolean {
  if (type !== "all" && s.report_type !== type) return false;
  const q = search.trim().toLowerCase();
  if (q === "") return true;
  if (s.report_type.toLowerCase().includes(q)) return true;
  if (String(s.fiscal_year).includes(q)) return true;
  return !!s.month && (shortMonths[s.month - 1] ?? "").toLowerCase().includes(q);
}

export const REPORT_KINDS = [
  { type: "BILAN", color: COLOURS.indigo500, monthly: false, labelKey: "statements.types.bilan", descKey: "statements.form.typeDesc.bilan", fr: "Bilan", ar: "الميزانية" },
  { type: "TCR", color: COLOURS.success, monthly: false, labelKey: "statements.types.tcr", descKey: "statements.form.typeDesc.tcr", fr: "Compte de Résultats", ar: "جدول حسابات النتائج" },
  { type: "G50", color: COLOURS.warning, monthly: true, labelKey: "statements.types.g50", descKey: "statements.form.typeDesc.g50", fr: "G50", ar: "الملخص الشهري" },
] as const;

export function reportKind(type: string) {
  return REPORT_KINDS.find((k) => k.type === type) ?? REPORT_KINDS[0];
}
