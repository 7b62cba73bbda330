// The shapes the books' screens read from the server's answers: the fields they draw or compute
// with. A reader checks its answer against one of these before anything reaches a cell, and reads
// its amounts (numbers, or decimal texts) exactly into numbers of dinars.
import { isBoolean, isId, isNumber, isRecord, isString, listOf, optional, readAnswer, readList, record, type Check } from "../../../kit/answerShape";
import { isServerAmount as amount, withServerAmounts } from "../../../kit/money";
import type { Account, AccountLedger, FiscalYear, LedgerMovement, Tier, TierBalanceRow, TierLedgerMovement, TierType } from "./types";

const text = optional(isString);

export const isAccount: Check<Account> = record<Account>({ num: isString, name: text, name_ar: text, name_en: text, tier_types: optional(listOf(isString)) });

export const isTierType: Check<TierType> = record<TierType>({ id: isString, code: isString, name: text, name_ar: text, name_en: text, color: text, default_account: text });

export const isTier: Check<Tier> = record<Tier>({ id: isString, ref_code: isString, name: isString, tier_type_id: isString, account_num: text, is_active: optional(isBoolean) });

export const isTierBalanceRow: Check<TierBalanceRow> = record<TierBalanceRow>({
  tier_id: isString,
  ref_code: isString,
  name: isString,
  account_num: text,
  total_debit: amount,
  total_credit: amount,
  solde_debit: amount,
  solde_credit: amount,
});

export const isTierLedgerMovement: Check<TierLedgerMovement> = record<TierLedgerMovement>({
  date: isString,
  entry_id: isId,
  account_num: isString,
  debit: amount,
  credit: amount,
});

const isLedgerMovement: Check<LedgerMovement> = record<LedgerMovement>({
  date: isString,
  entry_id: isId,
  counterparts: optional(listOf(record<{ num: string }>({ num: isString }))),
  debit: amount,
  credit: amount,
  running_balance: amount,
});

export const isAccountLedger: Check<AccountLedger> = record<AccountLedger>({
  account_num: isString,
  account_name: text,
  movements: listOf(isLedgerMovement),
});

export const isFiscalYear: Check<FiscalYear> = record<FiscalYear>({ id: isId, year: isNumber, start_date: isString, end_date: isString, status: isString, closed_at: text });

/** A third party's movements as the screens read them. */
export const readTierLedger = (answer: unknown): TierLedgerMovement[] =>
  readList(answer, isTierLedgerMovement, "third-party ledger").map((movement) => withServerAmounts(movement, ["debit", "credit"]));

/** The third parties' balances as the screens read them. */
export const readTierBalances = (answer: unknown): TierBalanceRow[] =>
  readList(answer, isTierBalanceRow, "third-party balances").map((row) => withServerAmounts(row, ["total_debit", "total_credit", "solde_debit", "solde_credit"]));

/** An account's ledger as the screens read it; an empty answer (null, or the {} of an empty body) is no ledger. */
export function readAccountLedger(answer: unknown): AccountLedger | null {
  if (answer === null || (isRecord(answer) && Object.keys(answer).length === 0)) return null;
  const ledger = readAnswer(answer, isAccountLedger, "ledger");
  return {
    ...withServerAmounts(ledger, ["opening_balance", "total_debit", "total_credit", "closing_balance"]),
    movements: ledger.movements.map((movement) => withServerAmounts(movement, ["debit", "credit", "running_balance"])),
  };
}
