// What each statement view writes to its spreadsheet, as data.
import type { ExportColumn, ExportRow } from "../../export";
import type { BalanceSheet } from "../books/balanceSheet";
import type { ReportLang } from "../books/bookRows";
import type { IncomeStatement } from "../books/incomeStatement";
import type { BookBalanceRow } from "../books/bookRows";
import type { TrialBalance } from "../state/trialBalance.store";
import { COMMON } from "./viewTexts";

export interface SheetExport {
  filename: string;
  sheetName: string;
  reportLabel: string;
  period: string;
  columns: ExportColumn[];
  rows: ExportRow[];
}

const col = (header: string, width: number, isNum = false): ExportColumn => ({ header, width, align: isNum ? "right" : "left", isNum });

export const BILAN_TEXTS = {
  title: { fr: "Bilan", en: "Balance Sheet", ar: "الميزانية العمومية" },
  at: { fr: "Au", en: "As of", ar: "بتاريخ" },
  heads: { fr: ["Intitulé", "Brut N", "Amort.", "Net N"], en: ["Name", "Gross N", "Depr.", "Net N"], ar: ["البيان", "إجمالي", "اهتلاك", "صافي"] },
  assets: { fr: "ACTIF", en: "ASSETS", ar: "الأصول" },
  liabilities: { fr: "PASSIF", en: "LIABILITIES & EQUITY", ar: "الخصوم وحقوق الملكية" },
  totalAssets: { fr: "Total Actif", en: "Total Assets", ar: "مجموع الأصول" },
  totalLiabilities: { fr: "Total Passif", en: "Total Liabilities & Equity", ar: "مجموع الخصوم وحقوق الملكية" },
  totalLiabilitiesExport: { fr: "Total Passif", en: "Total Liabilities & Equity", ar: "مجموع الخصوم" },
} as const;

export function bilanExport(sheet: BalanceSheet, asOf: string, lang: ReportLang): SheetExport {
  const t = BILAN_TEXTS;
  const [label, gross, depr, net] = t.heads[lang];
  const rows: ExportRow[] = [{ type: "section", values: [t.assets[lang]], sectionColor: "#6366f1" }];
  for (const s of sheet.assets) {
    rows.push({ type: "section", values: [s.label], sectionColor: s.color });
    for (const l of s.rows) rows.push({ type: "data", values: [`  ${l.num}  ${l.name}`, l.brut, l.amort, l.net] });
  }
  rows.push({ type: "total", values: [t.totalAssets[lang], "", "", sheet.totalAssets] });
  rows.push({ type: "blank", values: [] });
  rows.push({ type: "section", values: [t.liabilities[lang]], sectionColor: "#8b5cf6" });
  for (const s of sheet.liabilities) {
    rows.push({ type: "section", values: [s.label], sectionColor: s.color });
    for (const l of s.rows) rows.push({ type: "data", values: [`  ${l.num}  ${l.name}`, "", "", l.net] });
  }
  rows.push({ type: "total", values: [t.totalLiabilitiesExport[lang], "", "", sheet.totalLiabilitiesWithResult] });
  return {
    filename: `Bilan_${asOf}`,
    sheetName: "Bilan",
    reportLabel: t.title[lang],
    period: `${t.at[lang]}: ${asOf}`,
    columns: [col(label, 46), col(gross, 18, true), col(depr, 18, true), col(net, 18, true)],
    rows,
  };
}

export const TCR_TEXTS = {
  title: { fr: "Tableau des Comptes de Résultats par Nature", en: "Income Statement (by Nature)", ar: "جدول حساب النتائج حسب الطبيعة" },
  label: { fr: "Intitulé", en: "Description", ar: "البيان" },
  amount: { fr: "Montant N", en: "Amount N", ar: "المبلغ" },
  amountExport: { fr: "Montant N", en: "Amount", ar: "المبلغ" },
} as const;

export function tcrExport(tcr: IncomeStatement, from: string, to: string, lang: ReportLang): SheetExport {
  const rows: ExportRow[] = [];
  for (const item of tcr.display) {
    if (item.kind === "group") {
      rows.push({ type: "section", values: [item.result.label, ""], sectionColor: item.result.group.color });
      for (const r of item.result.rows) rows.push({ type: "data", values: [`    ${r.num}  ${r.name}`, r.amount] });
    } else {
      rows.push({
        type: item.def.line === 10 ? "total" : "subhead",
        values: [`LIGNE ${item.def.line}  ${item.label}  (${item.def.formula})`, item.value],
      });
      rows.push({ type: "blank", values: [] });
    }
  }
  return {
    filename: `TCR_${from}_${to}`,
    sheetName: "TCR",
    reportLabel: TCR_TEXTS.title[lang],
    period: `${from} → ${to}`,
    columns: [col(TCR_TEXTS.label[lang], 58), col(TCR_TEXTS.amountExport[lang], 22, true)],
    rows,
  };
}

export const BALANCE_TEXTS = {
  title: { fr: "Balance des Comptes", en: "Trial Balance", ar: "ميزان المراجعة" },
  heads: {
    fr: ["N° Cpte", "Intitulé", "Total Débit", "Total Crédit", "Solde Débiteur", "Solde Créditeur"],
    en: ["Acct N°", "Name", "Total Debit", "Total Credit", "Debit Balance", "Credit Balance"],
    ar: ["رقم الحساب", "المسمى", "مجموع المدين", "مجموع الدائن", "رصيد مدين", "رصيد دائن"],
  },
} as const;

export function trialBalanceExport(tb: TrialBalance, kept: readonly BookBalanceRow[], asOf: string, lang: ReportLang): SheetExport {
  const heads = BALANCE_TEXTS.heads[lang];
  return {
    filename: `Balance_${asOf}`,
    sheetName: "Balance",
    reportLabel: BALANCE_TEXTS.title[lang],
    period: asOf,
    columns: heads.map((h, i) => col(h, i === 0 ? 14 : i === 1 ? 38 : 18, i >= 2)),
    rows: [
      ...kept.map((r): ExportRow => ({
        type: "data",
        values: [r.account_num, r.account_name, r.total_debit, r.total_credit, r.solde_debit, r.solde_credit],
      })),
      {
        type: "total",
        values: ["", COMMON.totals[lang], tb.totals.total_debit, tb.totals.total_credit, tb.totals.solde_debit, tb.totals.solde_credit],
      },
    ],
  };
}

export const JOURNAL_TEXTS = {
  title: { fr: "Journal des Écritures", en: "General Journal", ar: "اليومية" },
  heads: {
    fr: ["Date", "Réf.", "Libellé", "Type", "Compte", "Intitulé", "Débit", "Crédit"],
    en: ["Date", "Ref.", "Label", "Type", "Account", "Name", "Debit", "Credit"],
    ar: ["التاريخ", "المرجع", "البيان", "النوع", "الحساب", "المسمى", "مدين", "دائن"],
  },
} as const;

export const ENTRY_TYPE_LABELS: Readonly<Record<string, [string, string]>> = {
  manual: ["Saisie", "#6366f1"],
  ai: ["IA", "#0ea5e9"],
  quick: ["Rapide", "#f59e0b"],
  invoice: ["Facture", "#0ea5e9"],
  payment: ["Paiement", "#22c55e"],
  sell: ["Vente", "#22c55e"],
  buy: ["Achat", "#f97316"],
  vat_sell: ["TVA vente", "#8b5cf6"],
  vat_buy: ["TVA achat", "#ec4899"],
  salary: ["Salaire", "#f59e0b"],
  transfer: ["Virement", "#8b5cf6"],
  purchase: ["Achat", "#f97316"],
};

export function entryTypeBadge(type: string): { label: string; color: string } {
  const known = Object.hasOwn(ENTRY_TYPE_LABELS, type) ? ENTRY_TYPE_LABELS[type] : undefined;
  return known ? { label: known[0], color: known[1] } : { label: type, color: "#6b7280" };
}

interface JournalEntry {
  date: string;
  ref_code: string | null;
  label: string;
  entry_type: string;
  lines: { account_num: string; account_name?: string | null; debit: number; credit: number }[];
}

export function journalExport(entries: readonly JournalEntry[], from: string, to: string, lang: ReportLang): SheetExport {
  const widths = [14, 14, 36, 14, 14, 30, 18, 18];
  return {
    filename: `Journal_${from}_${to}`,
    sheetName: "Journal",
    reportLabel: JOURNAL_TEXTS.title[lang],
    period: `${from} → ${to}`,
    columns: JOURNAL_TEXTS.heads[lang].map((h, i) => col(h, widths[i]!, i >= 6)),
    rows: entries.flatMap((e): ExportRow[] => [
      { type: "subhead", values: [e.date, e.ref_code ?? "", e.label, entryTypeBadge(e.entry_type).label, "", "", "", ""] },
      ...e.lines.map((l): ExportRow => ({ type: "data", values: ["", "", "", "", l.account_num, l.account_name ?? "", l.debit, l.credit] })),
    ]),
  };
}
