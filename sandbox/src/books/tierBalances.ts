// A third party's own lines and the balances of every third party of a type.
import type { Books } from "../data/types.js";
import { byDateThenEntry } from "./accountLedger.js";
import { cents, dinars } from "./cents.js";

export interface TierLedgerLine {
  date: string;
  entry_id: string;
  ref: string;
  label: string;
  detail: string | null;
  account_num: string;
  account_name: string;
  debit: number;
  credit: number;
}

export interface TierBalanceRow {
  tier_id: string;
  ref_code: string;
  name: string;
  tier_type_id: string;
  account_num: string | null;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

/** The lines that name the third party; reference and label from the entry, detail from the line. */
export function tierLedgerLines(books: Books, tierId: string): TierLedgerLine[] {
  const names = new Map(books.accounts.map((a) => [a.num, a.name]));
  return [...books.entries].sort(byDateThenEntry).flatMap((entry) =>
    entry.lines
      .filter((line) => line.tier_id === tierId)
      .map((line) => ({
        date: entry.date,
        entry_id: entry.id,
        ref: entry.ref_code ?? "",
        label: entry.label,
        detail: line.label,
        account_num: line.account_num,
        account_name: names.get(line.account_num) ?? "",
        debit: line.debit,
        credit: line.credit,
      })),
  );
}

export function hasMovements(books: Books, tierId: string): boolean {
  return books.entries.some((e) => e.lines.some((l) => l.tier_id === tierId));
}

/** Every third party of the type (all without one), those without movements included. */
export function tierBalances(books: Books, tierTypeId: string | null): TierBalanceRow[] {
  const sums = new Map<string, [number, number]>();
  for (const entry of books.entries) {
    for (const line of entry.lines) {
      if (!line.tier_id) continue;
      const sum = sums.get(line.tier_id) ?? [0, 0];
      sum[0] += cents(line.debit);
      sum[1] += cents(line.credit);
      sums.set(line.tier_id, sum);
    }
  }
  return books.tiers
    .filter((t) => !tierTypeId || t.tier_type_id === tierTypeId)
    .map((t) => {
      const [d, c] = sums.get(t.id) ?? [0, 0];
      return {
        tier_id: t.id,
        ref_code: t.ref_code,
        name: t.name,
        tier_type_id: t.tier_type_id,
        account_num: t.account_num || null,
        total_debit: dinars(d),
        total_credit: dinars(c),
        solde_debit: dinars(Math.max(0, d - c)),
        solde_credit: dinars(Math.max(0, c - d)),
      };
    });
}
