// The names a template formula may use, and the trial-balance functions it may call.
import { centsToAmount, numberToCents } from "../../../../kit/money";

export const DEFAULT_VARIABLES: Readonly<Record<string, number>> = {
  _tva20: 0.2,
  _tva10: 0.1,
  _tva5_5: 0.055,
  _tva2_1: 0.021,
  _netRate: 0.77,
  _chargeRate: 0.23,
};

export interface TrialBalanceRowValues {
  account_num: string;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export const TEMPLATE_FUNCTIONS: readonly { name: string; value: (row: TrialBalanceRowValues) => number }[] = [
  // In centimes, so 0.3 - 0.1 is 0.2 and not the double just below it.
  { name: "balance_solde", value: (row) => centsToAmount(numberToCents(row.solde_debit) - numberToCents(row.solde_credit)) },
  { name: "balance_credit", value: (row) => row.total_credit },
  { name: "balance_debit", value: (row) => row.total_debit },
];

const num = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : Number(value) || 0);

/** The rows of whatever the trial-balance cell holds: a list, an object with `accounts`, or nothing. */
export function trialBalanceRows(cell: unknown): TrialBalanceRowValues[] {
  const list = Array.isArray(cell) ? cell : cell && typeof cell === "object" ? (cell as { accounts?: unknown }).accounts : null;
  if (!Array.isArray(list)) return [];
  return list.map((row: Record<string, unknown>) => ({
    account_num: String(row.account_num ?? ""),
    total_debit: num(row.total_debit),
    total_credit: num(row.total_credit),
    solde_debit: num(row.solde_debit),
    solde_credit: num(row.solde_credit),
  }));
}
