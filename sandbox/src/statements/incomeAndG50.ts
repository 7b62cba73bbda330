// The server's income statement (TCR) by group and the G50 monthly summary by class.
import { cents, dinars } from "../books/cents.js";
import type { Entry } from "../data/types.js";
import { movementsByAccount } from "../books/trialBalance.js";

const TCR_GROUPS: [string, 6 | 7, string, string][] = [
  ["70", 7, "Ventes et produits attachés", "#22c55e"],
  ["72", 7, "Production stockée ou déstockée", "#16a34a"],
  ["73", 7, "Production immobilisée", "#15803d"],
  ["74", 7, "Subventions d'exploitation", "#166534"],
  ["75", 7, "Autres produits opérationnels", "#4ade80"],
  ["76", 7, "Produits financiers", "#6ee7b7"],
  ["77", 7, "Produits exceptionnels", "#a7f3d0"],
  ["78", 7, "Reprises sur pertes de valeur", "#bbf7d0"],
  ["60", 6, "Achats consommés", "#f97316"],
  ["61", 6, "Services extérieurs", "#ea580c"],
  ["62", 6, "Autres services extérieurs", "#c2410c"],
  ["63", 6, "Charges de personnel", "#ef4444"],
  ["64", 6, "Impôts, taxes et versements assimilés", "#dc2626"],
  ["65", 6, "Autres charges opérationnelles", "#b91c1c"],
  ["66", 6, "Charges financières", "#9f1239"],
  ["67", 6, "Charges exceptionnelles", "#881337"],
  ["68", 6, "Dotations aux amortissements", "#7f1d1d"],
  ["69", 6, "Impôts sur les bénéfices", "#450a0a"],
];

export interface TcrSection {
  section: string;
  color: string;
  cls: 6 | 7;
  rows: { num: string; label: string; montant_n: number; montant_n1: number }[];
}

/** Groups with movements in either year; amounts over each year's own entries. */
export function tcrData(yearEntries: readonly Entry[], previousEntries: readonly Entry[], names: ReadonlyMap<string, string>): TcrSection[] {
  const now = movementsByAccount(yearEntries);
  const before = movementsByAccount(previousEntries);
  const amount = (sums: Map<string, [number, number]>, num: string, cls: 6 | 7) => {
    const [d, c] = sums.get(num) ?? [0, 0];
    return dinars(cls === 7 ? c - d : d - c);
  };
  const nums = [...new Set([...now.keys(), ...before.keys()])].sort();
  return TCR_GROUPS.flatMap(([prefix, cls, section, color]) => {
    const rows = nums
      .filter((n) => n.startsWith(prefix))
      .map((num) => ({ num, label: names.get(num) ?? "", montant_n: amount(now, num, cls), montant_n1: amount(before, num, cls) }));
    return rows.length ? [{ section, color, cls, rows }] : [];
  });
}

/**
 * The net result in centimes (line 10 of the income statement): every class 7 group less every
 * class 6 group; accounts of no group (71, 79) take no part.
 */
export function netResult(entries: readonly Entry[]): number {
  let result = 0;
  for (const [num, [d, c]] of movementsByAccount(entries)) {
    if (TCR_GROUPS.some(([prefix]) => num.startsWith(prefix))) result += c - d;
  }
  return result;
}

const G50_CLASSES = [
  "Classe 1 — Capitaux",
  "Classe 2 — Immobilisations",
  "Classe 3 — Stocks",
  "Classe 4 — Tiers",
  "Classe 5 — Financiers",
  "Classe 6 — Charges",
  "Classe 7 — Produits",
];

export interface G50Row {
  cls: number;
  label: string;
  debit: number;
  credit: number;
}

/** One row per class 1 to 7 that has movements among the entries. */
export function g50Data(monthEntries: readonly Entry[]): G50Row[] {
  const sums = new Map<number, [number, number]>();
  for (const entry of monthEntries) {
    for (const line of entry.lines) {
      const cls = Number(line.account_num.charAt(0));
      if (!(cls >= 1 && cls <= 7)) continue;
      const sum = sums.get(cls) ?? [0, 0];
      sum[0] += cents(line.debit);
      sum[1] += cents(line.credit);
      sums.set(cls, sum);
    }
  }
  return [...sums.keys()]
    .sort((a, b) => a - b)
    .map((cls) => ({ cls, label: G50_CLASSES[cls - 1]!, debit: dinars(sums.get(cls)![0]), credit: dinars(sums.get(cls)![1]) }));
}
