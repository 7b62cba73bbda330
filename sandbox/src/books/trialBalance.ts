// The trial balance of a company's books, as pure functions over the entries.
import type { Books, Entry } from "../data/types.js";
import { cents, dinars } from "./cents.js";

export interface TrialBalanceRow {
  account_num: string;
  account_name: string;
  class: number;
  /** True on a sum over the account and every account below it; false on an account's own postings. */
  is_aggregate: boolean;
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

function row(num: string, name: string, isAggregate: boolean, [debit, credit]: readonly [number, number]): TrialBalanceRow {
  return {
    account_num: num,
    account_name: name,
    class: Number(num.charAt(0)),
    is_aggregate: isAggregate,
    total_debit: dinars(debit),
    total_credit: dinars(credit),
    solde_debit: dinars(Math.max(0, debit - credit)),
    solde_credit: dinars(Math.max(0, credit - debit)),
  };
}

/**
 * One row per account with lines in the period, holding that account's own postings, so every
 * posting is in exactly one row whatever the chart's nesting. With `aggregates`, every number (of
 * the chart or posted) that begins another posted number also gets a row flagged `is_aggregate`
 * with the sums of itself and all accounts below it, listed just before its own row. Totals are
 * over the own rows only.
 */
export function trialBalance(books: Books, options: { from?: string | null; date?: string | null; aggregates: boolean }): TrialBalance {
  const moved = movementsByAccount(entriesIn(books.entries, { from: options.from, to: options.date }));
  const names = new Map(books.accounts.map((a) => [a.num, a.name]));
  const accounts = [...moved.keys()].sort().map((n) => row(n, names.get(n) ?? "", false, moved.get(n)!));
  if (options.aggregates) {
    const candidates = new Set([...books.accounts.map((a) => a.num), ...moved.keys()]);
    for (const parent of candidates) {
      let below = false;
      const sum: [number, number] = [0, 0];
      for (const [n, [d, c]] of moved) {
        if (!n.startsWith(parent)) continue;
        below ||= n !== parent;
        sum[0] += d;
        sum[1] += c;
      }
      if (below) accounts.push(row(parent, names.get(parent) ?? "", true, sum));
    }
    accounts.sort((a, b) => (a.account_num < b.account_num ? -1 : a.account_num > b.account_num ? 1 : Number(b.is_aggregate) - Number(a.is_aggregate)));
  }
  const totals = [0, 0, 0, 0];
  for (const [d, c] of moved.values()) {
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
