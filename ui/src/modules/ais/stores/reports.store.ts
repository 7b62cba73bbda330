// The trial balance as last loaded; the quick entry's balance functions read the same cell.
import { atom } from "../../../shell/state/jotai";
import { reportsApi } from "./api";
import { reportsLoadingAtom, reportsTrialBalanceAtom } from "./booksCells";
import { requestCounter } from "./requests";
import type { QueryParams } from "./types";

const loads = requestCounter();

export const loadReportsTrialBalanceAtom = atom(
  null,
  async (get, set, { companyId, params }: { companyId: string; params?: QueryParams }) => {
    const ticket = loads.begin(companyId);
    set(reportsLoadingAtom, true);
    try {
      const answer = await reportsApi.getTrialBalance(companyId, params);
      if (loads.isNewest(get, ticket)) set(reportsTrialBalanceAtom, answer);
    } catch (err) {
      console.error(err);
    } finally {
      if (loads.isNewest(get, ticket)) set(reportsLoadingAtom, false);
    }
  },
);
