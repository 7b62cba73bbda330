// The balance sheet of the Algerian chart (SCF) from a dated trial balance of every account.
import { fromCentimes, toCentimes } from "../format/amounts";
import { accountName, indexChart, sortedLeafRows, type BookBalanceRow, type ChartName, type ReportLang } from "./bookRows";

export type BalanceSheetSectionId =
  | "actif_immo"
  | "actif_stocks"
  | "actif_creances"
  | "actif_tres"
  | "passif_cap"
  | "passif_lt"
  | "passif_ct";

type Texts = Record<ReportLang, string>;

export const BALANCE_SHEET_SECTIONS: readonly {
  id: BalanceSheetSectionId;
  side: "assets" | "liabilities";
  label: Texts;
  color: string;
}[] = [
  { id: "actif_immo", side: "assets", label: { fr: "Actif non courant (Immobilisations)", en: "Non-Current Assets", ar: "الأصول غير الجارية" }, color: "#6366f1" },
  { id: "actif_stocks", side: "assets", label: { fr: "Stocks et en-cours", en: "Inventories", ar: "المخزونات والمنتجات قيد التنفيذ" }, color: "#0ea5e9" },
  { id: "actif_creances", side: "assets", label: { fr: "Créances et emplois assimilés", en: "Receivables", ar: "الحقوق والمستخدمات المماثلة" }, color: "#14b8a6" },
  { id: "actif_tres", side: "assets", label: { fr: "Trésorerie et équivalents", en: "Cash & Equivalents", ar: "الخزينة وما يعادلها" }, color: "#22c55e" },
  { id: "passif_cap", side: "liabilities", label: { fr: "Capitaux propres", en: "Equity", ar: "رؤوس الأموال الخاصة" }, color: "#8b5cf6" },
  { id: "passif_lt", side: "liabilities", label: { fr: "Passif non courant", en: "Non-Current Liabilities", ar: "الخصوم غير الجارية" }, color: "#f59e0b" },
  { id: "passif_ct", side: "liabilities", label: { fr: "Passif courant", en: "Current Liabilities", ar: "الخصوم الجارية" }, color: "#ef4444" },
];

const RESULT_NAME: Texts = { fr: "Résultat net de l'exercice", en: "Net Income (Result)", ar: "نتيجة الدورة" };

/** The section of an account by its number and balance side, "amort" for depreciation, null when off the sheet. */
export function classifyBalanceSheetAccount(num: string, d: number, c: number): BalanceSheetSectionId | "amort" | null {
  const first = num.charAt(0);
  const two = num.slice(0, 2);
  if (first === "6" || first === "7") return null;
  if (first === "2") return two === "28" || two === "29" ? "amort" : "actif_immo";
  if (first === "3") return "actif_stocks";
  if (first === "4") {
    if (two === "40" || two === "43") return "passif_ct";
    if (two === "41") return "actif_creances";
    if (two === "42" || two === "44" || two === "45") return c > d ? "passif_ct" : "actif_creances";
    return d >= c ? "actif_creances" : "passif_ct";
  }
  if (first === "5") return "actif_tres";
  if (first === "1") {
    const prefix = num.length === 1 ? 10 : Number(two);
    if (Number.isNaN(prefix)) return null;
    return prefix >= 16 ? "passif_lt" : "passif_cap";
  }
  return null;
}

export interface BalanceSheetLine {
  num: string;
  name: string;
  brut: number;
  amort: number;
  net: number;
  synthetic: boolean;
}

export interface BalanceSheetSection {
  id: BalanceSheetSectionId;
  label: string;
  color: string;
  rows: BalanceSheetLine[];
}

export interface BalanceSheet {
  assets: BalanceSheetSection[];
  liabilities: BalanceSheetSection[];
  /** Total assets A. */
  totalAssets: number;
  /** Liabilities P before the result line. */
  totalLiabilities: number;
  /** Liabilities P' with the result line when one was added. */
  totalLiabilitiesWithResult: number;
  resultAdded: boolean;
  balanced: boolean;
}

// The first digits of the accounts the sheet shows (classes 1 to 5).
const SHEET_CLASSES = new Set(["1", "2", "3", "4", "5"]);

interface LineCentimes {
  brut: number;
  amort: number;
  net: number;
}

function lineAmounts(section: BalanceSheetSectionId, row: BookBalanceRow, depreciation: ReadonlyMap<string, number>): LineCentimes {
  const d = toCentimes(row.solde_debit);
  const c = toCentimes(row.solde_credit);
  if (section === "actif_immo") {
    const amort = depreciation.get(`28${row.account_num.slice(1)}`) ?? 0;
    return { brut: d, amort, net: Math.max(0, d - amort) };
  }
  if (section.startsWith("actif_")) {
    const net = d > 0 ? d : 0;
    return { brut: net, amort: 0, net };
  }
  const net = c > 0 ? c : d < 0 ? -d : 0;
  return { brut: net, amort: 0, net };
}

export interface BalanceSheetOptions {
  lang: ReportLang;
  hideEmpty: boolean;
  calcResult: boolean;
}

/** Null without a trial balance. */
export function buildBalanceSheet(
  rows: readonly BookBalanceRow[] | null | undefined,
  chart: readonly ChartName[],
  { lang, hideEmpty, calcResult }: BalanceSheetOptions,
): BalanceSheet | null {
  if (!rows) return null;
  const names = indexChart(chart);
  // A number only begins numbers of its own first digit, so dropping the classes off the sheet
  // changes no leaf; sorted once, each section's lines then come out in number order.
  const leaves = sortedLeafRows(rows.filter((r) => SHEET_CLASSES.has(r.account_num.charAt(0))));
  const depreciation = new Map<string, number>();
  for (const row of leaves) {
    if (row.account_num.startsWith("28") || row.account_num.startsWith("29")) depreciation.set(row.account_num, toCentimes(row.solde_credit));
  }
  const bySection = new Map<BalanceSheetSectionId, BalanceSheetLine[]>();
  let a = 0;
  let p = 0;
  for (const row of leaves) {
    const section = classifyBalanceSheetAccount(row.account_num, row.solde_debit, row.solde_credit);
    if (section === null || section === "amort") continue;
    const { brut, amort, net } = lineAmounts(section, row, depreciation);
    if (hideEmpty && brut === 0 && amort === 0 && net === 0) continue;
    if (section.startsWith("actif_")) a += net;
    else p += net;
    const line: BalanceSheetLine = {
      num: row.account_num,
      name: accountName(row.account_num, row.account_name, names, lang),
      brut: fromCentimes(brut),
      amort: fromCentimes(amort),
      net: fromCentimes(net),
      synthetic: false,
    };
    const list = bySection.get(section);
    if (list) list.push(line);
    else bySection.set(section, [line]);
  }
  const assets: BalanceSheetSection[] = [];
  const liabilities: BalanceSheetSection[] = [];
  for (const def of BALANCE_SHEET_SECTIONS) {
    const lines = bySection.get(def.id);
    if (!lines) continue;
    (def.side === "assets" ? assets : liabilities).push({ id: def.id, label: def.label[lang], color: def.color, rows: lines });
  }
  const gap = a - p;
  const resultAdded = calcResult && Math.abs(gap) >= 1;
  if (resultAdded) {
    const result: BalanceSheetLine = {
      num: "12",
      name: RESULT_NAME[lang],
      brut: fromCentimes(gap),
      amort: 0,
      net: fromCentimes(gap),
      synthetic: true,
    };
    const equity = liabilities.find((s) => s.id === "passif_cap");
    if (equity) equity.rows.push(result);
    else {
      const def = BALANCE_SHEET_SECTIONS.find((s) => s.id === "passif_cap")!;
      liabilities.unshift({ id: def.id, label: def.label[lang], color: def.color, rows: [result] });
    }
  }
  const pWithResult = resultAdded ? p + gap : p;
  return {
    assets,
    liabilities,
    totalAssets: fromCentimes(a),
    totalLiabilities: fromCentimes(p),
    totalLiabilitiesWithResult: fromCentimes(pWithResult),
    resultAdded,
    balanced: Math.abs(a - pWithResult) < 1,
  };
}

/** Section net total, summed in centimes. */
export function sectionNet(section: BalanceSheetSection): number {
  let total = 0;
  for (const r of section.rows) total += toCentimes(r.net);
  return fromCentimes(total);
}
