// The ledger of one account, optionally for a period.
import { atom } from "../../../shell/state/jotai";
import { ledgerApi } from "./api";
import { accountLedgerAtom, accountLedgerErrorAtom, accountLedgerLoadingAtom } from "./booksCells";
import { errorText, requestCounter } from "./requests";

const loads = requestCounter();

export interface AccountLedgerRequest {
  companyId: string;
  accountNum: string;
  from?: string;
  to?: string;
}

export const loadAccountLedgerAtom = atom(null, async (get, set, { companyId, accountNum, from, to }: AccountLedgerRequest) => {
  const ticket = loads.begin(companyId);
  set(accountLedgerLoadingAtom, true);
  set(accountLedgerErrorAtom, null);
  try {
    const answer = await ledgerApi.getAccountLedger(companyId, accountNum, from, to);
    if (loads.isNewest(get, ticket)) set(accountLedgerAtom, answer);
  } catch (err) {
    // The ledger shown stays, with the failure beside it; the page tells whose ledger it is.
    if (loads.isNewest(get, ticket)) set(accountLedgerErrorAtom, errorText(err, "Failed to load ledger"));
  } finally {
    if (loads.isNewest(get, ticket)) set(accountLedgerLoadingAtom, false);
  }
});
