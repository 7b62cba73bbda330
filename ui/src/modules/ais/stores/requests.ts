// Which answers may still write the books' cells: only the newest request of a cell, asked for
// the company that is still current, and none started before the last company reset.
import type { Getter } from "../../../shell/state/jotai";
import { currentCompanyIdAtom } from "../../../shell/session";

let epoch = 0;

/** Makes every request already running stale; run by the company reset. */
export function invalidateBookRequests(): void {
  epoch += 1;
}

export interface Ticket {
  readonly n: number;
  readonly epoch: number;
  readonly companyId: string;
}

export interface RequestCounter {
  begin(companyId: string): Ticket;
  isNewest(get: Getter, ticket: Ticket): boolean;
}

export function requestCounter(): RequestCounter {
  let last = 0;
  return {
    begin: (companyId) => ({ n: ++last, epoch, companyId }),
    isNewest: (get, ticket) => ticket.n === last && isLive(get, ticket),
  };
}

/** The company asked for is still current and no reset happened since. */
export function isLive(get: Getter, ticket: Pick<Ticket, "epoch" | "companyId">): boolean {
  return ticket.epoch === epoch && get(currentCompanyIdAtom) === ticket.companyId;
}

export function liveTicket(companyId: string): Pick<Ticket, "epoch" | "companyId"> {
  return { epoch, companyId };
}

export function errorText(err: unknown, fallback: string): string {
  const message = err instanceof Error ? err.message : typeof err === "string" ? err : "";
  return message || fallback;
}
