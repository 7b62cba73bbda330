// The balance sheet of the Algerian chart (SCF) from a dated trial balance of own postings.
import { fromCentimes, toCentimes } from "../format/amounts";
import { accountName, indexChart, ownRows, sortByAccountNum, type BookBalanceRow, type ChartName, type ReportLang } from "./bookRows";
import { netResultCentimes } from "./incomeStatement";
import { COLOURS } from "../../../../kit/tokens";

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
  { id: "actif_immo", side: "assets", label: { fr: "Actif non courant (Immobilisations)", en: "Non-Current Assets", ar: "الأصول غير الجارية" }, color: COLOURS.indigo500 },
  { id: "actif_stocks", side: "assets", label: { fr: "Stocks et en-cours", en: "Inventories", ar: "المخزونات والمنتجات قيد التنفيذ" }, color: COLOURS.sky500 },
  { id: "actif_creances", side: "assets", label: { fr: "Créances et emplois assimilés", en: "Receivables", ar: "الحقوق والمستخدمات المماثلة" }, color: COLOURS.teal500 },
  { id: "actif_tres", side: "assets", label: { fr: "Trésorerie et équivalents", en: "Cash & Equivalents", ar: "الخزينة وما يعادلها" }, color: COLOURS.green500 },
  { id: "passif_cap", side: "liabilities", label: { fr: "Capitaux propres", en: "Equity", ar: "رؤوس الأموال الخاصة" }, color: COLOURS.violet500 },
  { id: "passif_lt", side: "liabilities", label: { fr: "Passif non courant", en: "Non-Current Liabilities", ar: "الخصوم غير الجارية" }, color: COLOURS.amber500 },
  { id: "passif_ct", side: "liabilities", label: { fr: "Passif courant", en: "Current Liabilities", ar: "الخصوم الجارية" }, color: COLOURS.red500 },
];

const RESULT_NAME: Texts = { fr: "Résultat net de l'exercice", en: "Net Income (Result)", ar: "نتيجة الدورة" };
const CARRIED_NAME: Texts = { fr: "Report à nouveau", en: "Retained earnings brought forward", ar: "ترحيل من جديد" };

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
  /** Liabilities and equity P before the result lines. */
  totalLiabilities: number;
  /** Liabilities and equity P' with the result lines when they were added. */
  totalLiabilitiesWithResult: number;
  resultAdded: boolean;
  /** A equals P' to the centime. */
  balanced: boolean;
}

// The first digits of the accounts the sheet shows (classes 1 to 5).
const SHEET_CLASSES = new Set(["1", "2", "3", "4", "5"]);
const isAssetSection = (id: BalanceSheetSectionId) => id.startsWith("actif_");

interface Line {
  section: BalanceSheetSectionId;
  num: string;
  name: string;
  /** Centimes. */
  brut: number;
  amort: number;
  net: number;
  synthetic: boolean;
}

/**
 * Where an account's balance goes. Equity keeps its sign in equity (a loss brought forward is
 * negative equity); any other balance on the other side than its section's crosses the sheet: a
 * customer's credit or an overdraft to current liabilities, a supplier's debit to receivables.
 */
function placed(home: BalanceSheetSectionId, d: number, c: number): { section: BalanceSheetSectionId; amount: number } {
  if (home === "passif_cap") return { section: home, amount: c - d };
  if (isAssetSection(home) && c > d) return { section: "passif_ct", amount: c - d };
  if (!isAssetSection(home) && d > c) return { section: "actif_creances", amount: d - c };
  return { section: home, amount: Math.abs(d - c) };
}

/**
 * Depreciation 28xyz (impairment 29xyz) belongs to the fixed asset 2xyz: the asset line with the
 * longest number that begins 2xyz's number, else the only asset line below it. None found: null.
 */
function depreciatedAsset(contraNum: string, fixed: readonly Line[]): Line | null {
  const target = `2${contraNum.slice(2)}`;
  let best: Line | null = null;
  for (const l of fixed) if (target.startsWith(l.num) && (!best || l.num.length > best.num.length)) best = l;
  if (best) return best;
  const below = fixed.filter((l) => l.num.startsWith(target));
  return below.length === 1 ? below[0]! : null;
}

export interface BalanceSheetOptions {
  lang: ReportLang;
  hideEmpty: boolean;
  calcResult: boolean;
  /**
   * With `calcResult`: the movements of the fiscal year that holds the date, from its first day to
   * the date. Line 12 is their net result; what the balances' classes 6 and 7 hold beyond it is the
   * earlier years' result not yet carried forward, on a line of its own.
   */
  yearRows?: readonly BookBalanceRow[];
}

/**
 * Null without a trial balance. Reads the own rows (aggregates would count postings twice); no
 * balance is dropped, so the sheet balances exactly when the books do.
 */
export function buildBalanceSheet(
  rows: readonly BookBalanceRow[] | null | undefined,
  chart: readonly ChartName[],
  { lang, hideEmpty, calcResult, yearRows = [] }: BalanceSheetOptions,
): BalanceSheet | null {
  if (!rows) return null;
  const names = indexChart(chart);
  const own = ownRows(rows);
  const lines: Line[] = [];
  const contras: BookBalanceRow[] = [];
  for (const row of own) {
    if (!SHEET_CLASSES.has(row.account_num.charAt(0))) continue;
    const d = toCentimes(row.solde_debit);
    const c = toCentimes(row.solde_credit);
    const home = classifyBalanceSheetAccount(row.account_num, d, c);
    if (home === null) continue;
    if (home === "amort") {
      contras.push(row);
      continue;
    }
    const { section, amount } = placed(home, d, c);
    const name = accountName(row.account_num, row.account_name, names, lang);
    lines.push({ section, num: row.account_num, name, brut: amount, amort: 0, net: amount, synthetic: false });
  }
  const fixed = lines.filter((l) => l.section === "actif_immo");
  for (const row of contras) {
    const amount = toCentimes(row.solde_credit) - toCentimes(row.solde_debit);
    const asset = depreciatedAsset(row.account_num, fixed);
    if (asset) {
      asset.amort += amount;
      asset.net -= amount;
    } else {
      const name = accountName(row.account_num, row.account_name, names, lang);
      lines.push({ section: "actif_immo", num: row.account_num, name, brut: 0, amort: amount, net: -amount, synthetic: false });
    }
  }
  const shown = sortByAccountNum(
    lines.filter((l) => !hideEmpty || l.brut !== 0 || l.amort !== 0 || l.net !== 0),
    (l) => l.num,
  );
  let a = 0;
  let p = 0;
  for (const l of shown) {
    if (isAssetSection(l.section)) a += l.net;
    else p += l.net;
  }
  let results = 0;
  if (calcResult) {
    const year = netResultCentimes(yearRows);
    const earlier = netResultCentimes(own) - year;
    if (earlier !== 0) shown.push({ section: "passif_cap", num: "11", name: CARRIED_NAME[lang], brut: earlier, amort: 0, net: earlier, synthetic: true });
    shown.push({ section: "passif_cap", num: "12", name: RESULT_NAME[lang], brut: year, amort: 0, net: year, synthetic: true });
    results = year + earlier;
  }
  const assets: BalanceSheetSection[] = [];
  const liabilities: BalanceSheetSection[] = [];
  for (const def of BALANCE_SHEET_SECTIONS) {
    const mine = shown.filter((l) => l.section === def.id);
    if (mine.length === 0) continue;
    const rowsOut = mine.map(({ num, name, brut, amort, net, synthetic }) => ({
      num,
      name,
      brut: fromCentimes(brut),
      amort: fromCentimes(amort),
      net: fromCentimes(net),
      synthetic,
    }));
    (def.side === "assets" ? assets : liabilities).push({ id: def.id, label: def.label[lang], color: def.color, rows: rowsOut });
  }
  return {
    assets,
    liabilities,
    totalAssets: fromCentimes(a),
    totalLiabilities: fromCentimes(p),
    totalLiabilitiesWithResult: fromCentimes(p + results),
    resultAdded: calcResult,
    balanced: a === p + results,
  };
}

/** Section net total, summed in centimes. */
export function sectionNet(section: BalanceSheetSection): number {
  let total = 0;
  for (const r of section.rows) total += toCentimes(r.net);
  return fromCentimes(total);
}
