// How every screen reads the trial-balance resource: the request's path and the one reading of its
// answer. Rows hold each account's own postings; rows flagged `is_aggregate` (asked for with
// `aggregates`) sum an account and the accounts below it and are for display only, so every total
// here is over the own rows and counts each posting once.
import { isRecord, readList } from "../../../kit/answerShape";
import { centsToAmount, serverAmountCents } from "../../../kit/money";
import { alwaysQuery, companyPath } from "./query";

export interface TrialBalanceLine {
  account_num: string;
  account_name: string;
  /** The row's class, else the first digit of its number. */
  class: number;
  is_aggregate: boolean;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface TrialBalanceSums {
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface TrialBalance {
  accounts: TrialBalanceLine[];
  /** Over the own rows. */
  totals: TrialBalanceSums;
  /** The own rows' debit total equals their credit total, to the centime. */
  is_balanced: boolean;
}

/** Movements dated from..date (an absent bound is open); `aggregates` adds the parents' sums. */
export interface TrialBalanceQuery {
  from?: string;
  date?: string;
  aggregates?: boolean;
}

export function trialBalancePath(companyId: string, { from, date, aggregates }: TrialBalanceQuery = {}): string {
  return companyPath(companyId, "trial-balance") + alwaysQuery({ from, date, leaf: aggregates === undefined ? undefined : !aggregates });
}

function lineOf(row: Record<string, unknown>): TrialBalanceLine {
  const num = String(row.account_num ?? "");
  const cls = typeof row.class === "number" && row.class > 0 ? row.class : Number(num.charAt(0));
  const amount = (value: unknown) => centsToAmount(serverAmountCents(value));
  return {
    account_num: num,
    account_name: typeof row.account_name === "string" ? row.account_name : "",
    class: cls,
    is_aggregate: row.is_aggregate === true,
    total_debit: amount(row.total_debit),
    total_credit: amount(row.total_credit),
    solde_debit: amount(row.solde_debit),
    solde_credit: amount(row.solde_credit),
  };
}

/** The own rows' four sums in centimes. */
export function ownSumsCents(lines: readonly TrialBalanceLine[]): TrialBalanceSums {
  const sums = { total_debit: 0, total_credit: 0, solde_debit: 0, solde_credit: 0 };
  for (const l of lines) {
    if (l.is_aggregate) continue;
    sums.total_debit += serverAmountCents(l.total_debit);
    sums.total_credit += serverAmountCents(l.total_credit);
    sums.solde_debit += serverAmountCents(l.solde_debit);
    sums.solde_credit += serverAmountCents(l.solde_credit);
  }
  return sums;
}

/** Nothing answered: null, or the `{}` of an empty body. */
const isNoAnswer = (answer: unknown) => answer === null || (isRecord(answer) && Object.keys(answer).length === 0);

/**
 * An answer (an object with `accounts`, a bare list of rows, nothing for a 204) as a trial balance;
 * an answer of another shape throws `UnreadableAnswer`.
 */
export function readTrialBalance(answer: unknown): TrialBalance {
  const rows = isNoAnswer(answer) ? [] : readList(answer, isRecord, "trial balance", Array.isArray(answer) ? undefined : "accounts");
  const accounts = rows.map(lineOf);
  const cents = ownSumsCents(accounts);
  return {
    accounts,
    totals: {
      total_debit: centsToAmount(cents.total_debit),
      total_credit: centsToAmount(cents.total_credit),
      solde_debit: centsToAmount(cents.solde_debit),
      solde_credit: centsToAmount(cents.solde_credit),
    },
    is_balanced: cents.total_debit === cents.total_credit,
  };
}
