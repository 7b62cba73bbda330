// What each statement view writes to its spreadsheet, as data.
import type { ExportColumn, ExportRow } from "../../export";
import type { BalanceSheet } from "../books/balanceSheet";
import type { ReportLang } from "../books/bookRows";
import type { IncomeStatement } from "../books/incomeStatement";
import type { LedgerSummaryRow, LedgerSummaryTotals } from "../books/ledgerSummary";
import type { BookBalanceRow } from "../books/bookRows";
import type { AccountLedger, TierType } from "../../stores";
import type { TierLedgerSummaryRow } from "../state/tierLedger.store";
import { tierTotals, typeChips, typeName } from "./tierRules";
import type { TrialBalance } from "../state/trialBalance.store";
import { COMMON } from "./viewTexts";
import { COLOURS } from "../../../../kit/tokens";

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
  const rows: ExportRow[] = [{ type: "section", values: [t.assets[lang]], sectionColor: COLOURS.indigo500 }];
  for (const s of sheet.assets) {
    rows.push({ type: "section", values: [s.label], sectionColor: s.color });
    for (const l of s.rows) rows.push({ type: "data", values: [`  ${l.num}  ${l.name}`, l.brut, l.amort, l.net] });
  }
  rows.push({ type: "total", values: [t.totalAssets[lang], "", "", sheet.totalAssets] });
  rows.push({ type: "blank", values: [] });
  rows.push({ type: "section", values: [t.liabilities[lang]], sectionColor: COLOURS.violet500 });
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

export function trialBalanceExport(tb: Pick<TrialBalance, "totals">, kept: readonly BookBalanceRow[], asOf: string, lang: ReportLang): SheetExport {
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
  manual: ["Saisie", COLOURS.indigo500],
  ai: ["IA", COLOURS.sky500],
  quick: ["Rapide", COLOURS.amber500],
  invoice: ["Facture", COLOURS.sky500],
  payment: ["Paiement", COLOURS.green500],
  sell: ["Vente", COLOURS.green500],
  buy: ["Achat", COLOURS.orange500],
  vat_sell: ["TVA vente", COLOURS.violet500],
  vat_buy: ["TVA achat", COLOURS.pink500],
  salary: ["Salaire", COLOURS.amber500],
  transfer: ["Virement", COLOURS.violet500],
  purchase: ["Achat", COLOURS.orange500],
};

export function entryTypeBadge(type: string): { label: string; color: string } {
  const known = Object.hasOwn(ENTRY_TYPE_LABELS, type) ? ENTRY_TYPE_LABELS[type] : undefined;
  return known ? { label: known[0], color: known[1] } : { label: type, color: COLOURS.muted };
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

export const GL_TEXTS = {
  summary: { fr: "Résumé", en: "Summary", ar: "ملخص" },
  detail: { fr: "Détail", en: "Detail", ar: "تفصيل" },
  select: { fr: "Sélectionner un compte…", en: "Select an account…", ar: "اختر الحساب…" },
  movements: { fr: "mouvements", en: "movements", ar: "حركات" },
  opening: { fr: "Solde ouv.", en: "Opening", ar: "رصيد افتتاحي" },
  closing: { fr: "Solde clôt.", en: "Closing", ar: "رصيد ختامي" },
  heads: {
    fr: ["Date", "Réf.", "Libellé", "Contrepartie", "Débit", "Crédit", "Solde"],
    en: ["Date", "Ref.", "Label", "Counterpart", "Debit", "Credit", "Balance"],
    ar: ["التاريخ", "المرجع", "البيان", "المقابل", "مدين", "دائن", "الرصيد"],
  },
  summaryHeads: {
    fr: ["N° Cpte", "Intitulé", "Solde d'ouverture", "Débit", "Crédit", "Solde de clôture"],
    en: ["Acct N°", "Name", "Opening balance", "Debit", "Credit", "Closing balance"],
    ar: ["رقم الحساب", "المسمى", "الرصيد الافتتاحي", "مدين", "دائن", "الرصيد الختامي"],
  },
  noData: { fr: "Aucun compte avec solde ou mouvements", en: "No accounts with a balance or movements", ar: "لا توجد حسابات برصيد أو حركات" },
  accounts: { fr: "comptes", en: "accounts", ar: "حساب" },
  title: { fr: "Grand Livre", en: "General Ledger", ar: "دفتر الأستاذ العام" },
  accountTitle: { fr: "Grand Livre", en: "Account Ledger", ar: "دفتر الأستاذ" },
} as const;

export function ledgerSummaryExport(rows: readonly LedgerSummaryRow[], totals: LedgerSummaryTotals, from: string, to: string, lang: ReportLang): SheetExport {
  const heads = GL_TEXTS.summaryHeads[lang];
  return {
    filename: `GrandLivre_${from}_${to}`,
    sheetName: "Grand Livre",
    reportLabel: GL_TEXTS.title[lang],
    period: `${from} → ${to}`,
    columns: heads.map((h, i) => col(h, i === 0 ? 14 : i === 1 ? 38 : 18, i >= 2)),
    rows: [
      ...rows.map((r): ExportRow => ({ type: "data", values: [r.account_num, r.account_name, r.opening, r.debit, r.credit, r.closing] })),
      { type: "total", values: ["", COMMON.totals[lang], totals.opening, totals.debit, totals.credit, totals.closing] },
    ],
  };
}

export function ledgerDetailExport(ledger: AccountLedger, from: string, to: string, lang: ReportLang): SheetExport {
  const heads = GL_TEXTS.heads[lang];
  const widths = [14, 14, 38, 16, 18, 18, 18];
  return {
    filename: `GL_${ledger.account_num}_${from}_${to}`,
    sheetName: ledger.account_num,
    reportLabel: `${GL_TEXTS.accountTitle[lang]} — ${ledger.account_num} ${ledger.account_name}`,
    period: `${from} → ${to}`,
    columns: heads.map((h, i) => col(h, widths[i]!, i >= 4)),
    rows: [
      { type: "subhead", values: [GL_TEXTS.opening[lang], "", "", "", "", "", ledger.opening_balance] },
      ...ledger.movements.map((m): ExportRow => ({
        type: "data",
        values: [m.date, m.entry_ref ?? "", m.entry_label ?? "", m.counterparts.map((c) => c.num).join(", "), m.debit, m.credit, m.running_balance],
      })),
      { type: "total", values: [GL_TEXTS.closing[lang], "", "", "", ledger.total_debit, ledger.total_credit, ledger.closing_balance] },
    ],
  };
}

export const TIER_TEXTS = {
  heads: {
    fr: ["Réf.", "Nom", "Solde Déb.", "Solde Cré.", "Total Débit", "Total Crédit"],
    en: ["Ref.", "Name", "Debit Bal.", "Credit Bal.", "Total Debit", "Total Credit"],
    ar: ["المرجع", "الاسم", "رصيد مدين", "رصيد دائن", "مجموع مدين", "مجموع دائن"],
  },
  title: { fr: "Balance des Tiers — ", en: "Third-Party Balance — ", ar: "رصيد الأطراف — " },
  all: { fr: "Tous", en: "All", ar: "الكل" },
  allTitle: { fr: "Balance des Tiers — Tous", en: "Third-Party Balance — All", ar: "رصيد الأطراف — جميع الأطراف" },
} as const;

export function tierSheet(rows: readonly TierLedgerSummaryRow[], sheetName: string, reportLabel: string, from: string, to: string, lang: ReportLang) {
  const t = tierTotals(rows);
  return {
    sheetName,
    reportLabel,
    period: `${from} → ${to}`,
    columns: TIER_TEXTS.heads[lang].map((h, i) => col(h, i === 0 ? 14 : i === 1 ? 36 : 18, i >= 2)),
    rows: [
      ...rows.map((r): ExportRow => ({ type: "data", values: [r.ref_code, r.name, r.solde_debit, r.solde_credit, r.total_debit, r.total_credit] })),
      { type: "total", values: ["", COMMON.totals[lang], t.solde_debit, t.solde_credit, t.total_debit, t.total_credit] } as ExportRow,
    ],
  };
}

/** One sheet per type with rows, then every row; or the one chosen type's shown rows. */
export function tierExport(
  rows: readonly TierLedgerSummaryRow[],
  shown: readonly TierLedgerSummaryRow[],
  types: readonly TierType[],
  filter: string,
  from: string,
  to: string,
  lang: ReportLang,
): { filename: string; sheets: ReturnType<typeof tierSheet>[] } {
  if (filter !== "all") {
    const type = types.find((t) => t.id === filter);
    const name = type ? typeName(type, lang) : "";
    return {
      filename: `BalanceTiers_${type?.code || "TYPE"}_${from}_${to}`,
      sheets: [tierSheet(shown, (type?.code || "Tiers").slice(0, 31), `${TIER_TEXTS.title[lang]}${name}`, from, to, lang)],
    };
  }
  return {
    filename: `BalanceTiers_ALL_${from}_${to}`,
    sheets: [
      ...typeChips(rows, types).map(({ type }) =>
        tierSheet(
          rows.filter((r) => r.tier_type_id === type.id),
          (type.code || type.name).slice(0, 31),
          `${TIER_TEXTS.title[lang]}${typeName(type, lang)}`,
          from,
          to,
          lang,
        ),
      ),
      tierSheet(rows, TIER_TEXTS.all[lang], TIER_TEXTS.allTitle[lang], from, to, lang),
    ],
  };
}
