// The ledger of one account, optionally for a period.
import { atom } from "../../../shell/state/jotai";
import { ledgerApi } from "./api";
import { accountLedgerAtom, accountLedgerErrorAtom, accountLedgerLoadingAtom } from "./booksCells";
import { errorText, requestCounter } from "./requests";
import type { AccountLedger } from "./types";

const loads = requestCounter();

export interface AccountLedgerRequest {
  companyId: string;
  accountNum: string;
  from?: string;
  to?: string;
}

// apiFetch answers an empty body as {}: that is no ledger.
function asLedger(answer: AccountLedger | null | Record<string, never>): AccountLedger | null {
  if (answer === null || typeof answer !== "object" || Object.keys(answer).length === 0) return null;
  return answer as AccountLedger;
}

export const loadAccountLedgerAtom = atom(null, async (get, set, { companyId, accountNum, from, to }: AccountLedgerRequest) => {
  const ticket = loads.begin(companyId);
  set(accountLedgerLoadingAtom, true);
  set(accountLedgerErrorAtom, null);
  try {
    const answer = await ledgerApi.getAccountLedger(companyId, accountNum, from, to);
    if (loads.isNewest(get, ticket)) set(accountLedgerAtom, asLedger(answer));
  } catch (err) {
    if (loads.isNewest(get, ticket)) {
      set(accountLedgerAtom, null);
      set(accountLedgerErrorAtom, errorText(err, "Failed to load ledger"));
    }
  } finally {
    if (loads.isNewest(get, ticket)) set(accountLedgerLoadingAtom, false);
  }
});
