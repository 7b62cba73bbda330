// The chart of accounts: loaded whole, extended and edited one account at a time.
import { atom } from "../../../shell/state/jotai";
import { readAgainAfter } from "../../../shell/api";
import { accountsApi } from "./api";
import { accountsAtom, accountsErrorAtom, accountsLoadingAtom } from "./booksCells";
import { errorText, isLive, liveTicket, requestCounter } from "./requests";
import type { Account, AccountCreateBody, AccountUpdateBody } from "./types";

const loads = requestCounter();

export const loadAccountsAtom = atom(null, async (get, set, companyId: string) => {
  const ticket = loads.begin(companyId);
  set(accountsLoadingAtom, true);
  set(accountsErrorAtom, null);
  try {
    const list = await accountsApi.getAll(companyId, ticket.signal);
    if (loads.isNewest(get, ticket)) set(accountsAtom, list);
  } catch (err) {
    if (loads.isNewest(get, ticket)) set(accountsErrorAtom, errorText(err, "Erreur"));
  } finally {
    if (loads.endsBusy(get, ticket)) set(accountsLoadingAtom, false);
  }
});

export const createAccountAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: AccountCreateBody }): Promise<Account> => {
    const ticket = liveTicket(companyId);
    try {
      const created = await readAgainAfter(() => accountsApi.create(companyId, payload), () => set(loadAccountsAtom, companyId));
      if (isLive(get, ticket)) set(accountsAtom, [...get(accountsAtom), created]);
      return created;
    } catch (err) {
      console.error("فشل إضافة الحساب", err);
      throw err;
    }
  },
);

export const updateAccountAtom = atom(
  null,
  async (get, set, { companyId, num, payload }: { companyId: string; num: string; payload: AccountUpdateBody }) => {
    const ticket = liveTicket(companyId);
    const updated = await readAgainAfter(() => accountsApi.update(companyId, num, payload), () => set(loadAccountsAtom, companyId));
    if (isLive(get, ticket)) set(accountsAtom, get(accountsAtom).map((a) => (a.num === num ? updated : a)));
    return updated;
  },
);
