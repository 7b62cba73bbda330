// The ledger of one account, optionally for a period.
import { atom } from "../../../shell/state/jotai";
import { ledgerApi } from "./api";
import { accountLedgerAtom, accountLedgerErrorAtom, accountLedgerForAtom, accountLedgerLoadingAtom } from "./booksCells";
import { errorText, requestCounter } from "./requests";

const loads = requestCounter();

export interface AccountLedgerRequest {
  companyId: string;
  accountNum: string;
  from?: string;
  to?: string;
}

/** The key of one ledger: an account over a period. */
export const ledgerSubject = ({ accountNum, from, to }: Pick<AccountLedgerRequest, "accountNum" | "from" | "to">) => JSON.stringify([accountNum, from ?? "", to ?? ""]);

export const loadAccountLedgerAtom = atom(null, async (get, set, { companyId, accountNum, from, to }: AccountLedgerRequest) => {
  const ticket = loads.begin(companyId);
  set(accountLedgerLoadingAtom, true);
  set(accountLedgerErrorAtom, null);
  try {
    const answer = await ledgerApi.getAccountLedger(companyId, accountNum, from, to, ticket.signal);
    if (loads.isNewest(get, ticket)) {
      set(accountLedgerAtom, answer);
      set(accountLedgerForAtom, ledgerSubject({ accountNum, from, to }));
    }
  } catch (err) {
    // The ledger held stays, with the failure beside it, for the page to show under its own subject only.
    if (loads.isNewest(get, ticket)) set(accountLedgerErrorAtom, errorText(err, "Failed to load ledger"));
  } finally {
    if (loads.endsBusy(get, ticket)) set(accountLedgerLoadingAtom, false);
  }
});
