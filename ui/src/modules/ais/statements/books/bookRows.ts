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

/** The rows whose number begins no other row's different number. One sort, one pass. */
export function leafRows<T extends { account_num: string }>(rows: readonly T[]): T[] {
  const nums = [...new Set(rows.map((r) => r.account_num))].sort();
  const parents = new Set<string>();
  for (let i = 0; i + 1 < nums.length; i++) {
    // Numbers beginning with nums[i] sort right after it, so only the next one needs a look.
    if (nums[i + 1]!.startsWith(nums[i]!)) parents.add(nums[i]!);
  }
  return rows.filter((r) => !parents.has(r.account_num));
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
