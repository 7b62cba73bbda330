// The dated trial balances the statement views read, one slot per question (period and aggregates),
// so a view that needs two (the balance sheet: balances at the date and the year's movements)
// holds both. A slot keeps only the answer to its newest request, and none for a company no longer
// current; a failed load keeps the figures it held, with the failure beside them.
import { currentCompanyIdAtom } from "../../../../shell/session";
import { atom } from "../../../../shell/state/jotai";
import { fetchTrialBalance, type TrialBalance, type TrialBalanceQuery } from "../../stores";
import { errorText, requestCounter, type RequestCounter } from "../../stores/requests";

export type { TrialBalance, TrialBalanceQuery };

export const slotKey = ({ from = "", date = "", aggregates = false }: TrialBalanceQuery): string => `${from}|${date}|${aggregates}`;

interface Slot {
  companyId: string;
  value: TrialBalance | null;
  error: string | null;
}

const slotsAtom = atom<ReadonlyMap<string, Slot>>(new Map());
const loadingAtom = atom<ReadonlySet<string>>(new Set<string>());
const slotLoads = new Map<string, RequestCounter>();

function loadsOf(key: string): RequestCounter {
  const known = slotLoads.get(key);
  if (known) return known;
  const loads = requestCounter();
  slotLoads.set(key, loads);
  return loads;
}

/** The slots' values for the current company, by key. */
export const trialBalancesAtom = atom((get) => {
  const companyId = get(currentCompanyIdAtom);
  const values = new Map<string, TrialBalance>();
  for (const [key, slot] of get(slotsAtom)) if (slot.companyId === companyId && slot.value) values.set(key, slot.value);
  return values as ReadonlyMap<string, TrialBalance>;
});

/** Why each slot's last load failed, for the current company, by key. */
export const trialBalanceErrorsAtom = atom((get) => {
  const companyId = get(currentCompanyIdAtom);
  const errors = new Map<string, string>();
  for (const [key, slot] of get(slotsAtom)) if (slot.companyId === companyId && slot.error !== null) errors.set(key, slot.error);
  return errors as ReadonlyMap<string, string>;
});

export const trialBalancesLoadingAtom = atom((get) => get(loadingAtom));

export const loadTrialBalanceAtom = atom(null, async (get, set, { companyId, query }: { companyId: string; query: TrialBalanceQuery }) => {
  const key = slotKey(query);
  const loads = loadsOf(key);
  const ticket = loads.begin(companyId);
  set(loadingAtom, new Set(get(loadingAtom)).add(key));
  const write = (patch: Partial<Slot>) => {
    if (!loads.isNewest(get, ticket)) return;
    const held = get(slotsAtom).get(key);
    const kept = held?.companyId === companyId ? held.value : null;
    set(slotsAtom, new Map(get(slotsAtom)).set(key, { companyId, value: kept, error: null, ...patch }));
  };
  try {
    write({ value: await fetchTrialBalance(companyId, query, ticket.signal) });
  } catch (err) {
    console.error(err);
    write({ error: errorText(err, "Failed to load the trial balance") });
  } finally {
    if (loads.isLast(ticket)) {
      const loading = new Set(get(loadingAtom));
      loading.delete(key);
      set(loadingAtom, loading);
    }
  }
});
