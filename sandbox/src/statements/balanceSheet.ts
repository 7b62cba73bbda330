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

function classify(num: string, d: number, c: number): SectionId | "amort" | null {
  const first = num.charAt(0);
  const two = num.slice(0, 2);
  if (first === "2") return two === "28" || two === "29" ? "amort" : "actif_immo";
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
}

/** Lines in centimes from a leaf trial balance, with line 12 closing the sheet when it does not balance. */
function sheetLines(leaves: readonly TrialBalanceRow[]): Line[] {
  const depreciation = new Map<string, number>();
  for (const r of leaves) {
    if (classify(r.account_num, 0, 0) === "amort") depreciation.set(r.account_num, cents(r.solde_credit));
  }
  const lines: Line[] = [];
  for (const r of leaves) {
    const d = cents(r.solde_debit);
    const c = cents(r.solde_credit);
    const section = classify(r.account_num, d, c);
    if (section === null || section === "amort") continue;
    const base = { section, num: r.account_num, label: r.account_name };
    if (section === "actif_immo") {
      const amort = depreciation.get(`28${r.account_num.slice(1)}`) ?? 0;
      lines.push({ ...base, brut: d, amort, net: Math.max(0, d - amort) });
    } else if (section.startsWith("actif_")) {
      lines.push({ ...base, brut: Math.max(0, d), amort: 0, net: Math.max(0, d) });
    } else {
      const net = c > 0 ? c : d < 0 ? -d : 0;
      lines.push({ ...base, brut: net, amort: 0, net });
    }
  }
  let gap = 0;
  for (const l of lines) gap += SECTIONS.find((s) => s.id === l.section)!.assets ? l.net : -l.net;
  if (gap !== 0) lines.push({ section: "passif_cap", num: "12", label: "Résultat net de l'exercice", brut: gap, amort: 0, net: gap });
  return lines;
}

export function bilanData(current: readonly TrialBalanceRow[], previous: readonly TrialBalanceRow[]): BilanData {
  const now = sheetLines(current);
  const before = new Map(sheetLines(previous).map((l) => [`${l.section}/${l.num}`, l]));
  const keyed = new Map(now.map((l) => [`${l.section}/${l.num}`, l]));
  // Accounts only the previous year had still show, with nothing this year.
  for (const [key, l] of before) if (!keyed.has(key)) keyed.set(key, { ...l, brut: 0, amort: 0, net: 0 });
  const data: BilanData = { actif: [], passif: [] };
  for (const def of SECTIONS) {
    const lines = [...keyed.entries()]
      .filter(([, l]) => l.section === def.id)
      .sort(([, a], [, b]) => (a.num === "12" && b.num !== "12" ? 1 : b.num === "12" && a.num !== "12" ? -1 : a.num.localeCompare(b.num)));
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
