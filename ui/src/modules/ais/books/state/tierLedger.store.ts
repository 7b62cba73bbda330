// Each third party's ledger, as the third parties' page shows it.
import { atom } from "../../../../shell/state/jotai";
import { tiersApi } from "../../stores/api";
import { isLive, requestCounter, type RequestCounter, type Ticket } from "../../stores/requests";
import type { QueryParams } from "../../stores/types";
import { tierLedgerLoadingAtom, tierLedgersAtom } from "./booksViewCells";

// One counter per third party: ledgers of different third parties never race each other.
const ledgerLoads = new Map<string, RequestCounter>();
const runningLedgers = new Set<Ticket>();

export function forgetTierLedgerRequests(): void {
  ledgerLoads.clear();
  runningLedgers.clear();
}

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
      const list = await tiersApi.getLedger(companyId, tierId, params, ticket.signal);
      if (counter.isNewest(get, ticket)) set(tierLedgersAtom, { ...get(tierLedgersAtom), [tierId]: Array.isArray(list) ? list : [] });
    } catch (err) {
      console.error(err);
    } finally {
      // The flag is on while any ledger of the current company runs.
      if (runningLedgers.delete(ticket) && isLive(get, ticket)) set(tierLedgerLoadingAtom, runningLedgers.size > 0);
    }
  },
);
