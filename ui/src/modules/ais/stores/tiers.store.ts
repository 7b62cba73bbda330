// The company's third parties.
import { atom } from "../../../shell/state/jotai";
import { readAgainAfter } from "../../../shell/api";
import { tiersApi } from "./api";
import { tiersAtom, tiersErrorAtom, tiersLoadingAtom } from "./booksCells";
import { errorText, isLive, liveTicket, requestCounter } from "./requests";
import type { QueryParams, Tier, TierCreateBody } from "./types";

const loads = requestCounter();

interface CompanyParams {
  companyId: string;
  params?: QueryParams;
}

export const loadTiersAtom = atom(null, async (get, set, { companyId, params }: CompanyParams) => {
  const ticket = loads.begin(companyId);
  set(tiersLoadingAtom, true);
  set(tiersErrorAtom, null);
  try {
    const list = await tiersApi.getAll(companyId, params, ticket.signal);
    if (loads.isNewest(get, ticket)) set(tiersAtom, list);
  } catch (err) {
    if (loads.isNewest(get, ticket)) set(tiersErrorAtom, errorText(err, "Erreur"));
  } finally {
    if (loads.endsBusy(get, ticket)) set(tiersLoadingAtom, false);
  }
});

export const createTierAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: TierCreateBody }): Promise<Tier> => {
    const ticket = liveTicket(companyId);
    const created = await readAgainAfter(() => tiersApi.create(companyId, payload), () => set(loadTiersAtom, { companyId }));
    if (isLive(get, ticket)) set(tiersAtom, [...get(tiersAtom), created]);
    return created;
  },
);

export const deleteTierAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  const ticket = liveTicket(companyId);
  await readAgainAfter(() => tiersApi.delete(companyId, id), () => set(loadTiersAtom, { companyId }));
  if (isLive(get, ticket)) set(tiersAtom, get(tiersAtom).filter((t) => t.id !== id));
});
