// The server's balance sheet (BILAN) of a fiscal year, with the previous year's nets beside it.
import { cents, dinars } from "../books/cents.js";
import type { TrialBalanceRow } from "../books/trialBalance.js";

type SectionId = "actif_immo" | "actif_stocks" | "actif_creances" | "actif_tres" | "passif_cap" | "passif_lt" | "passif_ct";

const SECTIONS: { id: SectionId; assets: boolean; section: string; color: string }[] = [
  { id: "actif_immo", assets: true, section: "Actif non courant (Immobilisations)", color: "#6366f1" },
  { id: "actif_stocks", assets: true, section: "Stocks et en-cours", color: "#0ea5e9" },
  { id: "actif_creances", assets: true, section: "Créances et emplois assimilés", color: "#14b8a6" },
  { id: "actif_tres", assets: true, section: "Trésorerie et équivalents", color: "#22c55e" },
  { id: "passif_cap", assets: false, section: "Capitaux propres", color: "#8b5cf6" },
  { id: "passif_lt", assets: false, section: "Passif non courant", color: "#f59e0b" },
  { id: "passif_ct", assets: false, section: "Passif courant", color: "#ef4444" },
];
const isAssets = (id: SectionId) => SECTIONS.find((s) => s.id === id)!.assets;

export interface BilanAssetRow {
  num: string;
  label: string;
  brut: number;
  amort: number;
  net: number;
  net_n1: number;
}

export interface BilanLiabilityRow {
  num: string;
  label: string;
  net: number;
  net_n1: number;
}

export interface BilanData {
  actif: { section: string; color: string; rows: BilanAssetRow[] }[];
  passif: { section: string; color: string; rows: BilanLiabilityRow[] }[];
}

/** The section an account belongs to by its number (and side where the number leaves it open). */
function classify(num: string, d: number, c: number): SectionId | "contra" | null {
  const first = num.charAt(0);
  const two = num.slice(0, 2);
  if (first === "2") return two === "28" || two === "29" ? "contra" : "actif_immo";
  if (first === "3") return "actif_stocks";
  if (first === "4") {
    if (two === "40" || two === "43") return "passif_ct";
    if (two === "41") return "actif_creances";
    if (two === "42" || two === "44" || two === "45") return c > d ? "passif_ct" : "actif_creances";
    return d >= c ? "actif_creances" : "passif_ct";
  }
  if (first === "5") return "actif_tres";
  if (first === "1") return (num.length === 1 ? 10 : Number(two)) >= 16 ? "passif_lt" : "passif_cap";
  return null;
}

interface Line {
  section: SectionId;
  num: string;
  label: string;
  brut: number;
  amort: number;
  net: number;
  synthetic?: boolean;
}

/** What the sheet needs besides the balances: the results in centimes of the year and of the years before it. */
export interface SheetResults {
  year: number;
  earlier: number;
}

/**
 * Lines in centimes from a trial balance of own postings. No balance is dropped: a balance on the
 * other side than its section's goes to the other side of the sheet, depreciation nets the fixed
 * asset with the longest matching number (its own negative line when none matches), and the
 * results are equity lines of their own.
 */
function sheetLines(rows: readonly TrialBalanceRow[], results: SheetResults): Line[] {
  const lines: Line[] = [];
  const contras: TrialBalanceRow[] = [];
  for (const r of rows) {
    if (r.is_aggregate) continue;
    const d = cents(r.solde_debit);
    const c = cents(r.solde_credit);
    const home = classify(r.account_num, d, c);
    if (home === null) continue;
    if (home === "contra") {
      contras.push(r);
      continue;
    }
    const base = { num: r.account_num, label: r.account_name, amort: 0 };
    if (home === "passif_cap") lines.push({ ...base, section: home, brut: c - d, net: c - d });
    else if (isAssets(home) && c > d) lines.push({ ...base, section: "passif_ct", brut: c - d, net: c - d });
    else if (!isAssets(home) && d > c) lines.push({ ...base, section: "actif_creances", brut: d - c, net: d - c });
    else lines.push({ ...base, section: home, brut: Math.abs(d - c), net: Math.abs(d - c) });
  }
  const fixed = lines.filter((l) => l.section === "actif_immo");
  for (const r of contras) {
    const amount = cents(r.solde_credit) - cents(r.solde_debit);
    const target = `2${r.account_num.slice(2)}`;
    const above = fixed.filter((l) => target.startsWith(l.num)).sort((a, b) => b.num.length - a.num.length);
    const below = fixed.filter((l) => l.num.startsWith(target));
    const asset = above[0] ?? (below.length === 1 ? below[0] : undefined);
    if (asset) {
      asset.amort += amount;
      asset.net -= amount;
    } else lines.push({ section: "actif_immo", num: r.account_num, label: r.account_name, brut: 0, amort: amount, net: -amount });
  }
  if (results.earlier !== 0) {
    lines.push({ section: "passif_cap", num: "11", label: "Report à nouveau", brut: results.earlier, amort: 0, net: results.earlier, synthetic: true });
  }
  lines.push({ section: "passif_cap", num: "12", label: "Résultat net de l'exercice", brut: results.year, amort: 0, net: results.year, synthetic: true });
  return lines;
}

const keyOf = (l: Line) => `${l.section}/${l.synthetic ? "~" : ""}${l.num}`;

export function bilanData(
  current: readonly TrialBalanceRow[],
  currentResults: SheetResults,
  previous: readonly TrialBalanceRow[],
  previousResults: SheetResults,
): BilanData {
  const now = sheetLines(current, currentResults);
  const before = new Map(sheetLines(previous, previousResults).map((l) => [keyOf(l), l]));
  const keyed = new Map(now.map((l) => [keyOf(l), l]));
  // Accounts only the previous year had still show, with nothing this year.
  for (const [key, l] of before) if (!keyed.has(key)) keyed.set(key, { ...l, brut: 0, amort: 0, net: 0 });
  const data: BilanData = { actif: [], passif: [] };
  for (const def of SECTIONS) {
    // Synthetic result lines ("~" sorts after digits) close the equity section.
    const lines = [...keyed.entries()].filter(([, l]) => l.section === def.id).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    if (lines.length === 0) continue;
    const n1 = (key: string) => dinars(before.get(key)?.net ?? 0);
    if (def.assets) {
      data.actif.push({
        section: def.section,
        color: def.color,
        rows: lines.map(([key, l]) => ({ num: l.num, label: l.label, brut: dinars(l.brut), amort: dinars(l.amort), net: dinars(l.net), net_n1: n1(key) })),
      });
    } else {
      data.passif.push({
        section: def.section,
        color: def.color,
        rows: lines.map(([key, l]) => ({ num: l.num, label: l.label, net: dinars(l.net), net_n1: n1(key) })),
      });
    }
  }
  return data;
}
