// The cells only the books' screens read: third parties' ledgers and the balances of one type of
// third party. Listed with their initial values so the company reset cannot miss one.
import { cell, emptyList, noError, off, type Cell } from "../../stores/booksCells";
import type { TierBalanceRow, TierLedgerMovement } from "../../stores/types";

const cells = {
  tierLedgers: cell<Record<string, TierLedgerMovement[]>>(() => ({})),
  tierLedgerLoading: cell(off),
  tierBalances: cell(emptyList<TierBalanceRow>()),
  tierBalancesQuery: cell<string | null>(() => null),
  tierBalancesLoading: cell(off),
  tierBalancesError: cell(noError),
};

export const booksViewCells: readonly Cell<unknown>[] = Object.values(cells) as Cell<unknown>[];

export const tierLedgersAtom = cells.tierLedgers.atom;
export const tierLedgerLoadingAtom = cells.tierLedgerLoading.atom;
export const tierBalancesAtom = cells.tierBalances.atom;
/** The question the rows held answer. */
export const tierBalancesQueryAtom = cells.tierBalancesQuery.atom;
export const tierBalancesLoadingAtom = cells.tierBalancesLoading.atom;
export const tierBalancesErrorAtom = cells.tierBalancesError.atom;
