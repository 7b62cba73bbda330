// The fields of a trial-balance row and of a chart entry that the statement builders read.

export type ReportLang = "fr" | "en" | "ar";

export interface BookBalanceRow {
  account_num: string;
  account_name: string;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface ChartName {
  num: string;
  name: string | null;
  name_ar: string | null;
  name_en: string | null;
}

const collator = new Intl.Collator();
const DIGITS_ONLY = /^[0-9]*$/;

function byCodeUnits(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/**
 * Sorts `list` in place by account number in the locale's text order. Numbers of ASCII digits only
 * compare the same way code unit by code unit, far cheaper than the collator, so a list of such
 * numbers skips it.
 */
export function sortByAccountNum<T>(list: T[], num: (item: T) => string): T[] {
  const compare = list.every((item) => DIGITS_ONLY.test(num(item))) ? byCodeUnits : collator.compare;
  return list.sort((a, b) => compare(num(a), num(b)));
}

/** The numbers that begin another row's different number, from rows sorted code unit by code unit. */
function parentNums(sorted: readonly { account_num: string }[]): Set<string> {
  const parents = new Set<string>();
  for (let i = 0; i + 1 < sorted.length; i++) {
    const num = sorted[i]!.account_num;
    const next = sorted[i + 1]!.account_num;
    // Numbers beginning with `num` sort right after it (after its duplicates), so only the next one needs a look.
    if (next !== num && next.startsWith(num)) parents.add(num);
  }
  return parents;
}

const codeUnitOrder = <T extends { account_num: string }>(rows: readonly T[]): T[] =>
  [...rows].sort((a, b) => byCodeUnits(a.account_num, b.account_num));

/** The rows whose number begins no other row's different number, in their own order. One sort, one pass. */
export function leafRows<T extends { account_num: string }>(rows: readonly T[]): T[] {
  const parents = parentNums(codeUnitOrder(rows));
  return rows.filter((r) => !parents.has(r.account_num));
}

/** The leaf rows sorted by account number in the locale's text order; digit-only numbers need one sort in all. */
export function sortedLeafRows<T extends { account_num: string }>(rows: readonly T[]): T[] {
  const sorted = codeUnitOrder(rows);
  const parents = parentNums(sorted);
  if (sorted.every((r) => DIGITS_ONLY.test(r.account_num))) return sorted.filter((r) => !parents.has(r.account_num));
  return sortByAccountNum(
    rows.filter((r) => !parents.has(r.account_num)),
    (r) => r.account_num,
  );
}

export type ChartIndex = ReadonlyMap<string, ChartName>;

export function indexChart(chart: readonly ChartName[]): ChartIndex {
  return new Map(chart.map((a) => [a.num, a]));
}

/** The account's name in the report language: the chart's when it knows the number, else the row's. */
export function accountName(num: string, fallback: string, chart: ChartIndex, lang: ReportLang): string {
  const entry = chart.get(num);
  if (!entry) return fallback;
  if (lang === "ar") return entry.name_ar || entry.name || "";
  if (lang === "en") return entry.name_en || entry.name || "";
  return entry.name || "";
}
