// Balances and movements of third parties for the statements view. The newest request of each
// cell wins; a failed detail is remembered so the open row can say there is no data; the values
// shown belong to the current company only.
import { apiFetch } from "../../../../shell/api";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { atom, type Getter } from "../../../../shell/state/jotai";
import { requestCounter } from "../../stores/requests";

export interface TierLedgerSummaryRow {
  tier_id: string;
  ref_code: string;
  name: string;
  tier_type_id: string | null;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}

export interface TierLedgerDetail {
  tier_id: string;
  tier_type: string;
  movement_count: number;
  closing_balance: number;
  movements: {
    date: string;
    entry_ref: string | null;
    label: string | null;
    account_num: string;
    account_name: string | null;
    debit: number;
    credit: number;
    running_balance: number;
  }[];
}

const base = (companyId: string) => `/companies/${encodeURIComponent(companyId)}/tier-ledger`;
const period = (from: string, to: string) => `?${new URLSearchParams({ from, to }).toString()}`;

export const tierLedgerApi = {
  getSummary: (companyId: string, from: string, to: string) => apiFetch<unknown>(`${base(companyId)}${period(from, to)}`),
  getTier: (companyId: string, tierId: string, from: string, to: string) =>
    apiFetch<TierLedgerDetail>(`${base(companyId)}/${encodeURIComponent(tierId)}${period(from, to)}`),
};

type Held<T> = { companyId: string; value: T } | null;
const summaryHeld = atom<Held<{ period: string; rows: TierLedgerSummaryRow[] }>>(null);
const summaryRunning = atom(0);
const detailHeld = atom<Held<TierLedgerDetail | { failed: string }>>(null);
const loadingHeld = atom(0);
const summaryLoads = requestCounter();
const detailLoads = requestCounter();

const forCompany = <T>(get: Getter, held: Held<T>) => (held && held.companyId === get(currentCompanyIdAtom) ? held.value : null);

/** The key of a period the balances are asked for. */
export const summaryPeriod = (from: string, to: string) => `${from}|${to}`;

export const tierLedgerSummaryAtom = atom((get) => forCompany(get, get(summaryHeld))?.rows ?? []);
/** The period the balances shown answer, and whether a newer question for them runs. */
export const tierLedgerSummaryShownAtom = atom((get) => ({ period: forCompany(get, get(summaryHeld))?.period ?? null, loading: get(summaryRunning) > 0 }));
export const tierLedgerDetailAtom = atom((get) => {
  const v = forCompany(get, get(detailHeld));
  return v && "tier_id" in v ? v : null;
});
/** The tier whose detail failed to load last, if any. */
export const tierLedgerDetailFailedAtom = atom((get) => {
  const v = forCompany(get, get(detailHeld));
  return v && "failed" in v ? v.failed : null;
});
export const tierLedgerViewLoadingAtom = atom((get) => get(loadingHeld) > 0);

export const loadTierLedgerSummaryAtom = atom(null, async (get, set, { companyId, from, to }: { companyId: string; from: string; to: string }) => {
  const ticket = summaryLoads.begin(companyId);
  const live = () => summaryLoads.isNewest(get, ticket);
  const period = summaryPeriod(from, to);
  set(loadingHeld, (n) => n + 1);
  set(summaryRunning, (n) => n + 1);
  try {
    const answer = await tierLedgerApi.getSummary(companyId, from, to);
    if (live()) set(summaryHeld, { companyId, value: { period, rows: Array.isArray(answer) ? (answer as TierLedgerSummaryRow[]) : [] } });
  } catch (err) {
    console.error(err);
    if (live()) set(summaryHeld, { companyId, value: { period, rows: [] } });
  } finally {
    set(loadingHeld, (n) => n - 1);
    set(summaryRunning, (n) => n - 1);
  }
});

export const loadTierLedgerDetailAtom = atom(
  null,
  async (get, set, { companyId, tierId, from, to }: { companyId: string; tierId: string; from: string; to: string }) => {
    const ticket = detailLoads.begin(companyId);
    const live = () => detailLoads.isNewest(get, ticket);
    set(loadingHeld, (n) => n + 1);
    try {
      const answer = await tierLedgerApi.getTier(companyId, tierId, from, to);
      if (live()) set(detailHeld, { companyId, value: answer });
    } catch (err) {
      console.error(err);
      if (live()) set(detailHeld, { companyId, value: { failed: tierId } });
    } finally {
      set(loadingHeld, (n) => n - 1);
    }
  },
);
