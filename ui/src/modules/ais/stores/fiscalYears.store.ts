// The company's fiscal years: listed, created and closed.
import { atom } from "../../../shell/state/jotai";
import { mayBeStored, readAgainAfter, REQUEST_TIMEOUT_MS, writeEndOf } from "../../../shell/api";
import { fiscalYearsApi } from "./api";
import { fiscalYearsAtom, fiscalYearsErrorAtom, fiscalYearsLoadingAtom, fiscalYearUnsureCloseAtom } from "./booksCells";
import { errorText, isLive, liveTicket, requestCounter } from "./requests";
import type { FiscalYear, FiscalYearBody } from "./types";
import { afterListRead, untilBoundEnds } from "./unsureClose";

const loads = requestCounter();

export const loadFiscalYearsAtom = atom(null, async (get, set, companyId: string) => {
  const ticket = loads.begin(companyId);
  set(fiscalYearsLoadingAtom, true);
  set(fiscalYearsErrorAtom, null);
  try {
    const list = await fiscalYearsApi.getAll(companyId, ticket.signal);
    if (loads.isNewest(get, ticket)) {
      set(fiscalYearsAtom, list);
      set(fiscalYearUnsureCloseAtom, afterListRead(get(fiscalYearUnsureCloseAtom), companyId, list));
    }
  } catch (err) {
    if (loads.isNewest(get, ticket)) set(fiscalYearsErrorAtom, errorText(err, "Failed to load the fiscal years"));
  } finally {
    if (loads.endsBusy(get, ticket)) set(fiscalYearsLoadingAtom, false);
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
  if (get(fiscalYearUnsureCloseAtom)?.id === id) set(fiscalYearUnsureCloseAtom, null);
  const boundEndsAt = Date.now() + REQUEST_TIMEOUT_MS;
  try {
    const closed = await readAgainAfter(() => fiscalYearsApi.close(companyId, id), () => set(loadFiscalYearsAtom, companyId));
    if (isLive(get, ticket)) set(fiscalYearsAtom, get(fiscalYearsAtom).map((y) => (y.id === id ? closed : y)));
    return closed;
  } catch (err) {
    const end = writeEndOf(err);
    if (mayBeStored(end) && isLive(get, ticket)) {
      const unsure = { companyId, id, end, boundEndsAt };
      set(fiscalYearUnsureCloseAtom, unsure);
      // A connection cut before the bound: the server may finish the close until the bound ends.
      const wait = untilBoundEnds(unsure, Date.now());
      if (wait > 0)
        setTimeout(() => {
          if (get(fiscalYearUnsureCloseAtom) === unsure && isLive(get, ticket)) void set(loadFiscalYearsAtom, companyId);
        }, wait);
    }
    throw err;
  }
});
