// The income statement by nature (TCR) from the movement totals of a trial balance over its period.
import { fromCentimes, toCentimes } from "../format/amounts";
import { accountName, indexChart, ownRows, sortByAccountNum, type BookBalanceRow, type ChartName, type ReportLang } from "./bookRows";
import { COLOURS } from "../../../../kit/tokens";

type Texts = Record<ReportLang, string>;

export interface TcrGroup {
  prefix: string;
  cls: 6 | 7;
  label: Texts;
  color: string;
}

const g = (prefix: string, cls: 6 | 7, fr: string, en: string, ar: string, color: string): TcrGroup => ({
  prefix,
  cls,
  label: { fr, en, ar },
  color,
});

export const TCR_GROUPS: readonly TcrGroup[] = [
  g("70", 7, "Ventes et produits attachés", "Sales & Revenue", "المبيعات والإيرادات المرتبطة", COLOURS.green500),
  g("72", 7, "Production stockée ou déstockée", "Stored/Destocked Production", "تغيير مخزونات المنتجات", COLOURS.green600),
  g("73", 7, "Production immobilisée", "Capitalized Production", "إنتاج مثبت", COLOURS.green700),
  g("74", 7, "Subventions d'exploitation", "Operating Grants", "إعانات التشغيل", COLOURS.green800),
  g("75", 7, "Autres produits opérationnels", "Other Operating Revenue", "إيرادات تشغيلية أخرى", COLOURS.green400),
  g("76", 7, "Produits financiers", "Financial Revenue", "إيرادات مالية", COLOURS.emerald300),
  g("77", 7, "Produits exceptionnels", "Exceptional Revenue", "إيرادات استثنائية", COLOURS.emerald200),
  g("78", 7, "Reprises sur pertes de valeur", "Value Recovery", "استرداد خسائر القيمة والمؤونات", COLOURS.green200),
  g("60", 6, "Achats consommés", "Consumed Purchases", "المشتريات المستهلكة", COLOURS.orange500),
  g("61", 6, "Services extérieurs", "External Services", "خدمات خارجية", COLOURS.orange600),
  g("62", 6, "Autres services extérieurs", "Other External Services", "خدمات خارجية أخرى", COLOURS.orange700),
  g("63", 6, "Charges de personnel", "Personnel Expenses", "أعباء المستخدمين", COLOURS.red500),
  g("64", 6, "Impôts, taxes et versements assimilés", "Taxes & Duties", "الضرائب والرسوم المدفوعة", COLOURS.danger),
  g("65", 6, "Autres charges opérationnelles", "Other Operating Expenses", "أعباء تشغيلية أخرى", COLOURS.red700),
  g("66", 6, "Charges financières", "Financial Expenses", "أعباء مالية", COLOURS.rose800),
  g("67", 6, "Charges exceptionnelles", "Exceptional Expenses", "أعباء استثنائية", COLOURS.rose900),
  g("68", 6, "Dotations aux amortissements", "Depreciation & Provisions", "مخصصات الاهتلاك والمؤونات", COLOURS.red900),
  g("69", 6, "Impôts sur les bénéfices", "Income Tax", "ضرائب على الأرباح", COLOURS.red950),
];

export type TcrLineNo = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10;

export interface TcrLineDef {
  line: TcrLineNo;
  label: Texts;
  formula: string;
  accent: string;
}

const l = (line: TcrLineNo, fr: string, en: string, ar: string, formula: string, accent: string): TcrLineDef => ({
  line,
  label: { fr, en, ar },
  formula,
  accent,
});

export const TCR_LINES: readonly TcrLineDef[] = [
  l(1, "Production de l'exercice", "Production for the Period", "إنتاج الدورة", "70 + 72 + 73 + 74", COLOURS.green500),
  l(2, "Consommations de l'exercice", "Consumptions for the Period", "استهلاكات الدورة", "60 + 61 + 62", COLOURS.orange500),
  l(3, "Valeur Ajoutée d'exploitation", "Value Added", "القيمة المضافة للاستغلال", "L1 − L2", COLOURS.indigo500),
  l(4, "Excédent Brut d'Exploitation (EBE)", "Gross Operating Surplus", "الفائض الإجمالي للاستغلال", "L3 − 63 − 64", COLOURS.violet500),
  l(5, "Résultat opérationnel", "Operating Result", "نتيجة الاستغلال", "L4 + 75 + 78 − 65 − 68", COLOURS.sky500),
  l(6, "Résultat financier", "Financial Result", "النتيجة المالية", "76 − 66", COLOURS.teal500),
  l(7, "Résultat ordinaire avant impôts", "Ordinary Result Before Tax", "النتيجة العادية قبل الضريبة", "L5 + L6", COLOURS.amber500),
  l(8, "Résultat net — activités ordinaires", "Net Result — Ordinary Activities", "صافي نتيجة الأنشطة العادية", "L7 − 69", COLOURS.emerald500),
  l(9, "Résultat extraordinaire", "Extraordinary Result", "النتيجة الاستثنائية", "77 − 67", COLOURS.rose600),
  l(10, "Résultat net de l'exercice", "Net Result for the Period", "صافي نتيجة الدورة", "L8 + L9", COLOURS.text),
];

/** Display order: a two-digit text is a group, a number is a computed line. */
export const TCR_LAYOUT: readonly (string | TcrLineNo)[] = [
  "70", "72", "73", "74", 1, "60", "61", "62", 2, 3, "63", "64", 4, "75", "78", "65", "68", 5, "76", "66", 6, 7, "69", 8,
  "77", "67", 9, 10,
];

export interface TcrAccountRow {
  num: string;
  name: string;
  amount: number;
}

export interface TcrGroupResult {
  group: TcrGroup;
  label: string;
  sum: number;
  rows: TcrAccountRow[];
}

export type TcrDisplayItem =
  | { kind: "group"; result: TcrGroupResult }
  | { kind: "line"; def: TcrLineDef; label: string; value: number };

export interface IncomeStatement {
  groups: ReadonlyMap<string, TcrGroupResult>;
  lines: Readonly<Record<TcrLineNo, number>>;
  display: TcrDisplayItem[];
}

const GROUP_PREFIXES = new Set(TCR_GROUPS.map((g) => g.prefix));

/**
 * Line 10 in centimes without the rest of the statement: every class 7 group less every class 6
 * group, over the own rows; accounts of no group (71, 79) take no part.
 */
export function netResultCentimes(rows: readonly BookBalanceRow[]): number {
  let result = 0;
  for (const row of ownRows(rows)) {
    if (GROUP_PREFIXES.has(row.account_num.slice(0, 2))) result += toCentimes(row.total_credit) - toCentimes(row.total_debit);
  }
  return result;
}

/** The movements of the rows' period; the own rows take part, aggregates would count twice. */
export function buildIncomeStatement(
  rows: readonly BookBalanceRow[],
  chart: readonly ChartName[],
  lang: ReportLang,
): IncomeStatement {
  const names = indexChart(chart);
  const sums = new Map<string, number>();
  const groups = new Map<string, TcrGroupResult>();
  // Every group prefix has two digits of class 6 or 7: one pass buckets those rows by theirs.
  const byPrefix = new Map<string, BookBalanceRow[]>();
  for (const row of ownRows(rows)) {
    const first = row.account_num.charAt(0);
    if (first !== "6" && first !== "7") continue;
    const prefix = row.account_num.slice(0, 2);
    const bucket = byPrefix.get(prefix);
    if (bucket) bucket.push(row);
    else byPrefix.set(prefix, [row]);
  }
  for (const group of TCR_GROUPS) {
    let sum = 0;
    const accountRows: TcrAccountRow[] = [];
    for (const row of byPrefix.get(group.prefix) ?? []) {
      const debit = toCentimes(row.total_debit);
      const credit = toCentimes(row.total_credit);
      const c = group.cls === 7 ? credit - debit : debit - credit;
      sum += c;
      if (c !== 0) accountRows.push({ num: row.account_num, name: accountName(row.account_num, row.account_name, names, lang), amount: fromCentimes(c) });
    }
    sums.set(group.prefix, sum);
    groups.set(group.prefix, { group, label: group.label[lang], sum: fromCentimes(sum), rows: sortByAccountNum(accountRows, (r) => r.num) });
  }
  const G = (p: string) => sums.get(p) ?? 0;
  const L1 = G("70") + G("72") + G("73") + G("74");
  const L2 = G("60") + G("61") + G("62");
  const L3 = L1 - L2;
  const L4 = L3 - G("63") - G("64");
  const L5 = L4 + G("75") + G("78") - G("65") - G("68");
  const L6 = G("76") - G("66");
  const L7 = L5 + L6;
  const L8 = L7 - G("69");
  const L9 = G("77") - G("67");
  const L10 = L8 + L9;
  const centimes = [L1, L2, L3, L4, L5, L6, L7, L8, L9, L10];
  const lines = Object.fromEntries(centimes.map((v, i) => [i + 1, fromCentimes(v)])) as Record<TcrLineNo, number>;
  const display: TcrDisplayItem[] = TCR_LAYOUT.map((item) => {
    if (typeof item === "string") return { kind: "group", result: groups.get(item)! };
    const def = TCR_LINES[item - 1]!;
    return { kind: "line", def, label: def.label[lang], value: lines[item] };
  });
  return { groups, lines, display };
}
