// The company's fiscal years: listed, created and closed.
import { atom } from "../../../shell/state/jotai";
import { readAgainAfter } from "../../../shell/api";
import { fiscalYearsApi } from "./api";
import { fiscalYearsAtom, fiscalYearsErrorAtom, fiscalYearsLoadingAtom } from "./booksCells";
import { errorText, isLive, liveTicket, requestCounter } from "./requests";
import type { FiscalYear, FiscalYearBody } from "./types";

const loads = requestCounter();

export const loadFiscalYearsAtom = atom(null, async (get, set, companyId: string) => {
  const ticket = loads.begin(companyId);
  set(fiscalYearsLoadingAtom, true);
  set(fiscalYearsErrorAtom, null);
  try {
    const list = await fiscalYearsApi.getAll(companyId, ticket.signal);
    if (loads.isNewest(get, ticket)) set(fiscalYearsAtom, list);
  } catch (err) {
    if (loads.isNewest(get, ticket)) set(fiscalYearsErrorAtom, errorText(err, "Failed to load the fiscal years"));
  } finally {
    if (loads.isNewest(get, ticket)) set(fiscalYearsLoadingAtom, false);
  }
});

export const createFiscalYearAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: FiscalYearBody }): Promise<FiscalYear> => {
    const ticket = liveTicket(companyId);
    const created = await readAgainAfter(() => fiscalYearsApi.create(companyId, payload), () => set(loadFiscalYearsAtom, companyId));
    if (isLive(get, ticket)) set(fiscalYearsAtom, [created, ...get(fiscalYearsAtom)]);
    return created;
  },
);

export const closeFiscalYearAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  const ticket = liveTicket(companyId);
  const closed = await readAgainAfter(() => fiscalYearsApi.close(companyId, id), () => set(loadFiscalYearsAtom, companyId));
  if (isLive(get, ticket)) set(fiscalYearsAtom, get(fiscalYearsAtom).map((y) => (y.id === id ? closed : y)));
  return closed;
});
