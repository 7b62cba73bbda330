// The trial balance as last loaded; the quick entry's balance functions read the same cell.
import { atom } from "../../../shell/state/jotai";
import { reportsLoadingAtom, reportsTrialBalanceAtom } from "./booksCells";
import { requestCounter } from "./requests";
import { fetchTrialBalance, type TrialBalanceQuery } from "./trialBalance";

const loads = requestCounter();

export const loadReportsTrialBalanceAtom = atom(
  null,
  async (get, set, { companyId, query }: { companyId: string; query?: TrialBalanceQuery }) => {
    const ticket = loads.begin(companyId);
    set(reportsLoadingAtom, true);
    try {
      const answer = await fetchTrialBalance(companyId, query);
      if (loads.isNewest(get, ticket)) set(reportsTrialBalanceAtom, answer);
    } catch (err) {
      console.error(err);
    } finally {
      if (loads.isNewest(get, ticket)) set(reportsLoadingAtom, false);
    }
  },
);
