// The company's types of third parties.
import { atom } from "../../../shell/state/jotai";
import { readAgainAfter } from "../../../shell/api";
import { tierTypesApi } from "./api";
import { tierTypesAtom, tierTypesErrorAtom, tierTypesLoadingAtom } from "./booksCells";
import { errorText, isLive, liveTicket, requestCounter } from "./requests";
import type { TierType, TierTypeBody } from "./types";

const loads = requestCounter();

export const loadTierTypesAtom = atom(null, async (get, set, companyId: string) => {
  const ticket = loads.begin(companyId);
  set(tierTypesLoadingAtom, true);
  set(tierTypesErrorAtom, null);
  try {
    const list = await tierTypesApi.getAll(companyId, ticket.signal);
    if (loads.isNewest(get, ticket)) set(tierTypesAtom, list);
  } catch (err) {
    if (loads.isNewest(get, ticket)) set(tierTypesErrorAtom, errorText(err, "Erreur"));
  } finally {
    if (loads.endsBusy(get, ticket)) set(tierTypesLoadingAtom, false);
  }
});

export const createTierTypeAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: TierTypeBody }): Promise<TierType> => {
    const ticket = liveTicket(companyId);
    const created = await readAgainAfter(() => tierTypesApi.create(companyId, payload), () => set(loadTierTypesAtom, companyId));
    if (isLive(get, ticket)) set(tierTypesAtom, [...get(tierTypesAtom), created]);
    return created;
  },
);

export const updateTierTypeAtom = atom(
  null,
  async (get, set, { companyId, id, payload }: { companyId: string; id: string; payload: TierTypeBody }) => {
    const ticket = liveTicket(companyId);
    const updated = await readAgainAfter(() => tierTypesApi.update(companyId, id, payload), () => set(loadTierTypesAtom, companyId));
    if (isLive(get, ticket)) set(tierTypesAtom, get(tierTypesAtom).map((t) => (t.id === id ? updated : t)));
    return updated;
  },
);

export const deleteTierTypeAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  const ticket = liveTicket(companyId);
  await readAgainAfter(() => tierTypesApi.delete(companyId, id), () => set(loadTierTypesAtom, companyId));
  if (isLive(get, ticket)) set(tierTypesAtom, get(tierTypesAtom).filter((t) => t.id !== id));
});
