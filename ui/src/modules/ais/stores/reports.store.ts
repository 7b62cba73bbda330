// The trial balance as last loaded; the quick entry's balance functions read the same cell.
import { atom } from "../../../shell/state/jotai";
import { reportsErrorAtom, reportsLoadingAtom, reportsTrialBalanceAtom } from "./booksCells";
import { errorText, requestCounter } from "./requests";
import { fetchTrialBalance, type TrialBalanceQuery } from "./trialBalance";

const loads = requestCounter();

export const loadReportsTrialBalanceAtom = atom(
  null,
  async (get, set, { companyId, query }: { companyId: string; query?: TrialBalanceQuery }) => {
    const ticket = loads.begin(companyId);
    set(reportsLoadingAtom, true);
    try {
      const answer = await fetchTrialBalance(companyId, query, ticket.signal);
      if (loads.isNewest(get, ticket)) {
        set(reportsTrialBalanceAtom, answer);
        set(reportsErrorAtom, null);
      }
    } catch (err) {
      // The figures last loaded stay, with the failure beside them.
      if (loads.isNewest(get, ticket)) set(reportsErrorAtom, errorText(err, "Failed to load the trial balance"));
    } finally {
      if (loads.endsBusy(get, ticket)) set(reportsLoadingAtom, false);
    }
  },
);
