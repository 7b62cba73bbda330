// The accounting data several screens share (chart, third parties, ledgers, trial balance, fiscal
// years). Every cell with company data is listed here with its initial value, so the company reset
// cannot miss one.
import { atom, type PrimitiveAtom } from "../../../shell/state/jotai";
import type {
  Account,
  AccountLedger,
  FiscalYear,
  Tier,
  TierType,
} from "./types";
import type { TrialBalance } from "./trialBalance";
import type { UnsureClose } from "./unsureClose";

export interface Cell<T> {
  atom: PrimitiveAtom<T>;
  initial: () => T;
}

export function cell<T>(initial: () => T): Cell<T> {
  return { atom: atom(initial()), initial };
}

export const emptyList = <T>() => (): T[] => [];
export const off = () => false;
export const noError = (): string | null => null;

const cells = {
  accounts: cell(emptyList<Account>()),
  accountsLoading: cell(off),
  accountsError: cell(noError),
  tierTypes: cell(emptyList<TierType>()),
  tierTypesLoading: cell(off),
  tierTypesError: cell(noError),
  tiers: cell(emptyList<Tier>()),
  tiersLoading: cell(off),
  tiersError: cell(noError),
  accountLedger: cell<AccountLedger | null>(() => null),
  /** Which ledger (`ledgerSubject`) the one held answers. */
  accountLedgerFor: cell<string | null>(() => null),
  accountLedgerLoading: cell(off),
  accountLedgerError: cell(noError),
  reportsTrialBalance: cell<TrialBalance | null>(() => null),
  reportsLoading: cell(off),
  reportsError: cell(noError),
  fiscalYears: cell(emptyList<FiscalYear>()),
  fiscalYearsLoading: cell(off),
  fiscalYearsError: cell(noError),
  fiscalYearUnsureClose: cell<UnsureClose | null>(() => null),
};

export const booksCells: readonly Cell<unknown>[] = Object.values(cells) as Cell<unknown>[];

export const accountsAtom = cells.accounts.atom;
export const accountsLoadingAtom = cells.accountsLoading.atom;
export const accountsErrorAtom = cells.accountsError.atom;
export const tierTypesAtom = cells.tierTypes.atom;
export const tierTypesLoadingAtom = cells.tierTypesLoading.atom;
export const tierTypesErrorAtom = cells.tierTypesError.atom;
export const tiersAtom = cells.tiers.atom;
export const tiersLoadingAtom = cells.tiersLoading.atom;
export const tiersErrorAtom = cells.tiersError.atom;
export const accountLedgerAtom = cells.accountLedger.atom;
export const accountLedgerForAtom = cells.accountLedgerFor.atom;
export const accountLedgerLoadingAtom = cells.accountLedgerLoading.atom;
export const accountLedgerErrorAtom = cells.accountLedgerError.atom;
export const reportsTrialBalanceAtom = cells.reportsTrialBalance.atom;
export const reportsLoadingAtom = cells.reportsLoading.atom;
export const reportsErrorAtom = cells.reportsError.atom;
export const fiscalYearsAtom = cells.fiscalYears.atom;
export const fiscalYearsLoadingAtom = cells.fiscalYearsLoading.atom;
export const fiscalYearsErrorAtom = cells.fiscalYearsError.atom;
export const fiscalYearUnsureCloseAtom = cells.fiscalYearUnsureClose.atom;
