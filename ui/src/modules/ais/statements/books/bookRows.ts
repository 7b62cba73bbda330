// The fields of a trial-balance row and of a chart entry that the statement builders read.

export type ReportLang = "fr" | "en" | "ar";

export interface BookBalanceRow {
  account_num: string;
  account_name: string;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
  /** A sum over the account and the accounts below it, for display only. */
  is_aggregate?: boolean;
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

/** The rows of own postings (each posting in exactly one), without the aggregates. */
export function ownRows<T extends { is_aggregate?: boolean }>(rows: readonly T[]): T[] {
  return rows.filter((r) => !r.is_aggregate);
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
