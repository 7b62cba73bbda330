// Balances and movements of third parties for the statements view. The newest request of each
// cell wins; a failed detail is remembered so the open row can say there is no data; the values
// shown belong to the current company only.
import { apiFetch } from "../../../../shell/api";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { atom, type Getter } from "../../../../shell/state/jotai";
import { isString, listOf, optional, readAnswer, readList, record } from "../../../../kit/answerShape";
import { isServerAmount as amount, withServerAmounts } from "../../../../kit/money";
import { errorText, requestCounter } from "../../stores/requests";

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

const isDetail = record<TierLedgerDetail>({
  tier_id: isString,
  movements: listOf(record<TierLedgerDetail["movements"][number]>({ date: isString, account_num: isString, debit: amount, credit: amount, running_balance: amount })),
});
const isSummaryRow = record<TierLedgerSummaryRow>({ tier_id: isString, ref_code: isString, name: isString, tier_type_id: optional(isString), total_debit: amount, total_credit: amount, solde_debit: amount, solde_credit: amount });

/** The third parties' balances of a period, their amounts read exactly. */
export const readTierLedgerSummary = (answer: unknown): TierLedgerSummaryRow[] =>
  readList(answer, isSummaryRow, "third-party balances").map((row) => withServerAmounts(row, ["total_debit", "total_credit", "solde_debit", "solde_credit"]));

/** One third party's movements of a period, their amounts read exactly. */
export function readTierLedgerDetail(answer: unknown): TierLedgerDetail {
  const detail = readAnswer(answer, isDetail, "third-party ledger");
  return {
    ...withServerAmounts(detail, ["closing_balance"]),
    movements: detail.movements.map((movement) => withServerAmounts(movement, ["debit", "credit", "running_balance"])),
  };
}

export const tierLedgerApi = {
  getSummary: async (companyId: string, from: string, to: string, signal?: AbortSignal): Promise<TierLedgerSummaryRow[]> =>
    readTierLedgerSummary(await apiFetch<unknown>(`${base(companyId)}${period(from, to)}`, { signal })),
  getTier: async (companyId: string, tierId: string, from: string, to: string, signal?: AbortSignal): Promise<TierLedgerDetail> =>
    readTierLedgerDetail(await apiFetch<unknown>(`${base(companyId)}/${encodeURIComponent(tierId)}${period(from, to)}`, { signal })),
};

type Held<T> = { companyId: string; value: T } | null;
const summaryHeld = atom<Held<{ period: string; rows: TierLedgerSummaryRow[]; error: string | null }>>(null);
const summaryRunning = atom(0);
const detailHeld = atom<Held<TierLedgerDetail | { failed: string }>>(null);
const detailHeldFor = atom<string | null>(null);
const loadingHeld = atom(0);
const summaryLoads = requestCounter();
const detailLoads = requestCounter();

const forCompany = <T>(get: Getter, held: Held<T>) => (held && held.companyId === get(currentCompanyIdAtom) ? held.value : null);

/** The key of a period the balances are asked for. */
export const summaryPeriod = (from: string, to: string) => `${from}|${to}`;

/** The key of one third party's movements over a period. */
export const detailSubject = (tierId: string, from: string, to: string) => `${tierId}|${summaryPeriod(from, to)}`;

/** Which third party and period (`detailSubject`) the detail held answers. */
export const tierLedgerDetailForAtom = atom((get) => get(detailHeldFor));

export const tierLedgerSummaryAtom = atom((get) => forCompany(get, get(summaryHeld))?.rows ?? []);
/** The period the balances shown answer, and whether a newer question for them runs. */
export const tierLedgerSummaryShownAtom = atom((get) => ({ period: forCompany(get, get(summaryHeld))?.period ?? null, loading: get(summaryRunning) > 0 }));
/** Why the last load of the balances failed; the rows held before stay. */
export const tierLedgerSummaryErrorAtom = atom((get) => forCompany(get, get(summaryHeld))?.error ?? null);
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
    const rows = await tierLedgerApi.getSummary(companyId, from, to, ticket.signal);
    if (live()) set(summaryHeld, { companyId, value: { period, rows, error: null } });
  } catch (err) {
    console.error(err);
    const held = forCompany(get, get(summaryHeld));
    if (live()) set(summaryHeld, { companyId, value: { period: held?.period ?? period, rows: held?.rows ?? [], error: errorText(err, "Failed to load the balances") } });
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
      const answer = await tierLedgerApi.getTier(companyId, tierId, from, to, ticket.signal);
      if (live()) {
        set(detailHeld, { companyId, value: answer });
        set(detailHeldFor, detailSubject(tierId, from, to));
      }
    } catch (err) {
      console.error(err);
      if (live()) set(detailHeld, { companyId, value: { failed: tierId } });
    } finally {
      set(loadingHeld, (n) => n - 1);
    }
  },
);
