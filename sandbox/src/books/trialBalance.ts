// The trial balance of a company's books, as pure functions over the entries.
import type { Books, Entry } from "../data/types.js";
import { cents, dinars } from "./cents.js";

export interface TrialBalanceRow {
  account_num: string;
  account_name: string;
  class: number;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface TrialBalance {
  accounts: TrialBalanceRow[];
  totals: { total_debit: number; total_credit: number; solde_debit: number; solde_credit: number };
  is_balanced: boolean;
}

/** Inclusive date bounds; an empty or absent bound is open. */
export interface Period {
  from?: string | null;
  to?: string | null;
}

export function inPeriod(date: string, { from, to }: Period): boolean {
  return (!from || date >= from) && (!to || date <= to);
}

export function entriesIn(entries: readonly Entry[], period: Period): Entry[] {
  return entries.filter((e) => inPeriod(e.date, period));
}

/** Debit and credit movements in centimes per account number. */
export function movementsByAccount(entries: readonly Entry[]): Map<string, [number, number]> {
  const sums = new Map<string, [number, number]>();
  for (const entry of entries) {
    for (const line of entry.lines) {
      const sum = sums.get(line.account_num) ?? [0, 0];
      sum[0] += cents(line.debit);
      sum[1] += cents(line.credit);
      sums.set(line.account_num, sum);
    }
  }
  return sums;
}

function row(num: string, name: string, [debit, credit]: readonly [number, number]): TrialBalanceRow {
  return {
    account_num: num,
    account_name: name,
    class: Number(num.charAt(0)),
    total_debit: dinars(debit),
    total_credit: dinars(credit),
    solde_debit: dinars(Math.max(0, debit - credit)),
    solde_credit: dinars(Math.max(0, credit - debit)),
  };
}

/** Numbers that begin another, different number of the list; one sort, one pass. */
export function parentNumbers(nums: Iterable<string>): Set<string> {
  const sorted = [...new Set(nums)].sort();
  const parents = new Set<string>();
  for (let i = 0; i + 1 < sorted.length; i++) {
    if (sorted[i + 1]!.startsWith(sorted[i]!)) parents.add(sorted[i]!);
  }
  return parents;
}

/**
 * Accounts with movements up to `date` (all entries without one). With leaf, only the accounts
 * that begin no other listed account; without, the chart's parent accounts are listed too, each
 * with its descendants' sums. Totals are over the leaves.
 */
export function trialBalance(books: Books, options: { date?: string | null; leaf: boolean }): TrialBalance {
  const moved = movementsByAccount(entriesIn(books.entries, { to: options.date }));
  const names = new Map(books.accounts.map((a) => [a.num, a.name]));
  const listed = new Set(moved.keys());
  if (!options.leaf) {
    for (const a of books.accounts) {
      if (!listed.has(a.num) && [...moved.keys()].some((n) => n !== a.num && n.startsWith(a.num))) listed.add(a.num);
    }
  }
  const parents = parentNumbers(listed);
  const leaves = [...listed].filter((n) => !parents.has(n)).sort();
  const shown = options.leaf ? leaves : [...listed].sort();
  const sumOf = (num: string): [number, number] => {
    if (!parents.has(num)) return moved.get(num) ?? [0, 0];
    const sum: [number, number] = [0, 0];
    for (const [n, [d, c]] of moved) {
      if (n.startsWith(num)) {
        sum[0] += d;
        sum[1] += c;
      }
    }
    return sum;
  };
  const accounts = shown.map((n) => row(n, names.get(n) ?? "", sumOf(n)));
  const totals = [0, 0, 0, 0];
  for (const n of leaves) {
    const [d, c] = moved.get(n) ?? [0, 0];
    totals[0]! += d;
    totals[1]! += c;
    totals[2]! += Math.max(0, d - c);
    totals[3]! += Math.max(0, c - d);
  }
  return {
    accounts,
    totals: {
      total_debit: dinars(totals[0]!),
      total_credit: dinars(totals[1]!),
      solde_debit: dinars(totals[2]!),
      solde_credit: dinars(totals[3]!),
    },
    // Movements are whole centimes here, so "within 0.005" means equal.
    is_balanced: totals[0] === totals[1],
  };
}
