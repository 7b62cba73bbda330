// Third parties, each one's ledger, and the balances of one type.
import { atom } from "../../../shell/state/jotai";
import { tiersApi } from "./api";
import {
  tierBalancesAtom,
  tierBalancesErrorAtom,
  tierBalancesLoadingAtom,
  tierLedgerLoadingAtom,
  tierLedgersAtom,
  tiersAtom,
  tiersErrorAtom,
  tiersLoadingAtom,
} from "./booksCells";
import { errorText, isLive, liveTicket, requestCounter, type RequestCounter, type Ticket } from "./requests";
import type { QueryParams, Tier, TierCreateBody } from "./types";

const loads = requestCounter();
const balanceLoads = requestCounter();
// One counter per third party: ledgers of different third parties never race each other.
const ledgerLoads = new Map<string, RequestCounter>();
const runningLedgers = new Set<Ticket>();

export function forgetTierLedgerRequests(): void {
  ledgerLoads.clear();
  runningLedgers.clear();
}

interface CompanyParams {
  companyId: string;
  params?: QueryParams;
}

export const loadTiersAtom = atom(null, async (get, set, { companyId, params }: CompanyParams) => {
  const ticket = loads.begin(companyId);
  set(tiersLoadingAtom, true);
  set(tiersErrorAtom, null);
  try {
    const list = await tiersApi.getAll(companyId, params);
    if (loads.isNewest(get, ticket)) set(tiersAtom, Array.isArray(list) ? list : []);
  } catch (err) {
    if (loads.isNewest(get, ticket)) set(tiersErrorAtom, errorText(err, "Erreur"));
  } finally {
    if (loads.isNewest(get, ticket)) set(tiersLoadingAtom, false);
  }
});

export const createTierAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: TierCreateBody }): Promise<Tier> => {
    const ticket = liveTicket(companyId);
    const created = await tiersApi.create(companyId, payload);
    if (isLive(get, ticket)) set(tiersAtom, [...get(tiersAtom), created]);
    return created;
  },
);

export const deleteTierAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  const ticket = liveTicket(companyId);
  await tiersApi.delete(companyId, id);
  if (isLive(get, ticket)) set(tiersAtom, get(tiersAtom).filter((t) => t.id !== id));
});

export const loadTierLedgerAtom = atom(
  null,
  async (get, set, { companyId, tierId, params }: { companyId: string; tierId: string; params?: QueryParams }) => {
    let counter = ledgerLoads.get(tierId);
    if (!counter) {
      counter = requestCounter();
      ledgerLoads.set(tierId, counter);
    }
    const ticket = counter.begin(companyId);
    runningLedgers.add(ticket);
    set(tierLedgerLoadingAtom, true);
    try {
      const list = await tiersApi.getLedger(companyId, tierId, params);
      if (counter.isNewest(get, ticket)) set(tierLedgersAtom, { ...get(tierLedgersAtom), [tierId]: Array.isArray(list) ? list : [] });
    } catch (err) {
      console.error(err);
    } finally {
      // The flag is on while any ledger of the current company runs.
      if (runningLedgers.delete(ticket) && isLive(get, ticket)) set(tierLedgerLoadingAtom, runningLedgers.size > 0);
    }
  },
);

export const loadTierBalancesAtom = atom(null, async (get, set, { companyId, params }: CompanyParams) => {
  const ticket = balanceLoads.begin(companyId);
  set(tierBalancesLoadingAtom, true);
  set(tierBalancesErrorAtom, null);
  set(tierBalancesAtom, []);
  try {
    const rows = await tiersApi.getBalances(companyId, params);
    if (balanceLoads.isNewest(get, ticket)) set(tierBalancesAtom, Array.isArray(rows) ? rows : []);
  } catch (err) {
    const text = errorText(err, "Erreur chargement balance");
    console.error("[TiersBalance]", text);
    if (balanceLoads.isNewest(get, ticket)) set(tierBalancesErrorAtom, text);
  } finally {
    if (balanceLoads.isNewest(get, ticket)) set(tierBalancesLoadingAtom, false);
  }
});
