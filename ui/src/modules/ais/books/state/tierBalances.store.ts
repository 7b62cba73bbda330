// The balances of the third parties of one type.
import { atom } from "../../../../shell/state/jotai";
import { tiersApi } from "../../stores/api";
import { errorText, requestCounter } from "../../stores/requests";
import type { QueryParams } from "../../stores/types";
import { tierBalancesAtom, tierBalancesErrorAtom, tierBalancesLoadingAtom, tierBalancesQueryAtom } from "./booksViewCells";

const balanceLoads = requestCounter();

export const loadTierBalancesAtom = atom(null, async (get, set, { companyId, params }: { companyId: string; params?: QueryParams }) => {
  const ticket = balanceLoads.begin(companyId);
  set(tierBalancesLoadingAtom, true);
  set(tierBalancesErrorAtom, null);
  // Another type's rows go at once; the same question's rows stay through its refresh.
  const query = JSON.stringify(params ?? {});
  if (get(tierBalancesQueryAtom) !== query) {
    set(tierBalancesAtom, []);
    set(tierBalancesQueryAtom, null);
  }
  try {
    const rows = await tiersApi.getBalances(companyId, params, ticket.signal);
    if (balanceLoads.isNewest(get, ticket)) {
      set(tierBalancesAtom, rows);
      set(tierBalancesQueryAtom, query);
    }
  } catch (err) {
    const text = errorText(err, "Erreur chargement balance");
    console.error("[TiersBalance]", text);
    if (balanceLoads.isNewest(get, ticket)) set(tierBalancesErrorAtom, text);
  } finally {
    if (balanceLoads.endsBusy(get, ticket)) set(tierBalancesLoadingAtom, false);
  }
});
