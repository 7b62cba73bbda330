// The dated trial balance shared by four statement views. Only the answer to the newest request
// is kept (the views ask with different dates and leaf flags), and none for a company no longer
// current; the value shown belongs to the current company only.
import { apiFetch } from "../../../../shell/api";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { atom } from "../../../../shell/state/jotai";
import type { TrialBalance as ServerTrialBalance } from "../../stores";
import type { BookBalanceRow } from "../books/bookRows";

export interface TrialBalance {
  accounts: BookBalanceRow[];
  totals: ServerTrialBalance["totals"];
  is_balanced: boolean;
}

/** Absent amounts read as 0, so the builders see numbers only. */
function normalise(answer: ServerTrialBalance): TrialBalance {
  const n = (v: number | null | undefined) => (typeof v === "number" && Number.isFinite(v) ? v : 0);
  return {
    accounts: (answer.accounts ?? []).map((r) => ({
      account_num: String(r.account_num),
      account_name: r.account_name ?? "",
      total_debit: n(r.total_debit),
      total_credit: n(r.total_credit),
      solde_debit: n(r.solde_debit),
      solde_credit: n(r.solde_credit),
    })),
    totals: answer.totals ?? { total_debit: 0, total_credit: 0, solde_debit: 0, solde_credit: 0 },
    is_balanced: answer.is_balanced === true,
  };
}

export const trialBalanceApi = {
  get: (companyId: string, date: string, leaf?: boolean) => {
    const query = new URLSearchParams({ date });
    if (leaf !== undefined) query.set("leaf", String(leaf));
    return apiFetch<ServerTrialBalance>(`/companies/${encodeURIComponent(companyId)}/trial-balance?${query.toString()}`);
  },
};

const valueAtom = atom<{ companyId: string; value: TrialBalance } | null>(null);
const loadingTicketAtom = atom<number | null>(null);
let lastTicket = 0;

export const trialBalanceAtom = atom((get) => {
  const held = get(valueAtom);
  return held && held.companyId === get(currentCompanyIdAtom) ? held.value : null;
});

export const trialBalanceLoadingAtom = atom((get) => get(loadingTicketAtom) !== null);

export const loadTrialBalanceAtom = atom(
  null,
  async (get, set, { companyId, date, leaf }: { companyId: string; date: string; leaf?: boolean }) => {
    const ticket = ++lastTicket;
    set(loadingTicketAtom, ticket);
    const current = () => ticket === lastTicket && get(currentCompanyIdAtom) === companyId;
    try {
      const answer = await trialBalanceApi.get(companyId, date, leaf);
      if (current()) set(valueAtom, { companyId, value: normalise(answer) });
    } catch (err) {
      console.error(err);
      if (current()) set(valueAtom, null);
    } finally {
      if (ticket === lastTicket) set(loadingTicketAtom, null);
    }
  },
);
