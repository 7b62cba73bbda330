// Texts the statement views show in their own report language.
import type { ReportLang } from "../books/bookRows";

export type Texts = Record<ReportLang, string>;

export const LOADING = "Chargement…";
export const RETRY = " Réessayer";

export const COMMON = {
  totals: { fr: "TOTAUX", en: "TOTALS", ar: "المجموع" },
  search: { fr: "Rechercher…", en: "Search...", ar: "بحث..." },
  balanced: { fr: "Équilibré", en: "Balanced", ar: "متوازن" },
  unbalanced: { fr: "Déséquilibré", en: "Unbalanced", ar: "غير متوازن" },
} satisfies Record<string, Texts>;

export const dirOf = (lang: ReportLang) => (lang === "ar" ? "rtl" : "ltr");

/** Keeps rows whose number begins with the text or whose name holds it, ignoring case. */
export function matchesAccount(row: { account_num: string; account_name: string }, text: string): boolean {
  if (text === "") return true;
  return row.account_num.startsWith(text) || row.account_name.toLowerCase().includes(text.toLowerCase());
}
