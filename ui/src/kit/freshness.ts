// Which answers may still be written: only the answer to the newest request of a cell, asked for
// the company that is still current, and none started before the last reset of its scope (a
// company change, a sign-in). A module keeps one scope and registers its reset with the shell.
import { shownPage, type PageReads } from "./pageReads";

/** Numbers requests so only the last one begun counts; `cancelAll` makes every running one stale. */
export interface NewestOnly {
  begin(): number;
  isNewest(request: number): boolean;
  /** The last request begun, for follow-up work that belongs to it (the next page of its list). */
  latest(): number;
  cancelAll(): void;
}

export function newestOnly(): NewestOnly {
  let last = 0;
  return {
    begin: () => ++last,
    isNewest: (request) => request === last,
    latest: () => last,
    cancelAll: () => {
      last += 1;
    },
  };
}

/** A generation that a reset moves on: work begun under an older one drops its answer. */
export interface Generation {
  current(): number;
  reset(): void;
}

export function generation(): Generation {
  let value = 0;
  return {
    current: () => value,
    reset: () => {
      value += 1;
    },
  };
}

export interface Ticket {
  readonly n: number;
  readonly generation: number;
  readonly companyId: string;
  /**
   * A read's: aborted once a newer request of its counter begins, its scope is reset or the page
   * that asked for it is left, so the request given up is stopped, not only its answer dropped.
   * A write's ticket has none.
   */
  readonly signal?: AbortSignal;
}

export interface RequestCounter<Reader> {
  begin(companyId: string): Ticket;
  /** The answer may be written: newest of this counter, not stopped, same company, no reset since. */
  isNewest(reader: Reader, ticket: Ticket): boolean;
  /** No later request of this counter began (whatever happened to the company): it may clear the busy flag. */
  isLast(ticket: Ticket): boolean;
  /** No later request of this counter began, for the same company, no reset since: its end clears the busy flag, stopped or not. */
  endsBusy(reader: Reader, ticket: Ticket): boolean;
  /**
   * Stopped only because its page was left: still the newest, company and scope unchanged. Its
   * cell has no answer coming, so a page shown again must read it anew.
   */
  wasLeft(reader: Reader, ticket: Ticket): boolean;
}

export interface Freshness<Reader> {
  /** Makes every request of the scope already running stale. */
  reset(): void;
  /** A ticket for a one-off write (create, update, delete) whose answer patches a list. */
  live(companyId: string): Ticket;
  /** The company asked for is still current and no reset happened since. */
  isLive(reader: Reader, ticket: Pick<Ticket, "generation" | "companyId">): boolean;
  counter(): RequestCounter<Reader>;
}

/**
 * A scope of requests. `currentCompany` reads the company now current through the caller's own
 * reader (a jotai getter in the stores), so this rule stays free of any state library.
 */
export function createFreshness<Reader>(
  currentCompany: (reader: Reader) => string | null | undefined,
  pages: PageReads = shownPage,
): Freshness<Reader> {
  const resets = generation();
  const running = new Set<AbortController>();
  const isLive = (reader: Reader, ticket: Pick<Ticket, "generation" | "companyId">) =>
    ticket.generation === resets.current() && currentCompany(reader) === ticket.companyId;
  return {
    reset: () => {
      resets.reset();
      for (const request of running) request.abort();
      running.clear();
    },
    live: (companyId) => ({ n: 0, generation: resets.current(), companyId }),
    isLive,
    counter: () => {
      const requests = newestOnly();
      let newest: AbortController | null = null;
      const endsBusy = (reader: Reader, ticket: Ticket) => requests.isNewest(ticket.n) && isLive(reader, ticket);
      return {
        begin: (companyId) => {
          if (newest) {
            newest.abort();
            running.delete(newest);
          }
          newest = new AbortController();
          running.add(newest);
          pages.hold(newest);
          return { n: requests.begin(), generation: resets.current(), companyId, signal: newest.signal };
        },
        isNewest: (reader, ticket) => endsBusy(reader, ticket) && ticket.signal?.aborted !== true,
        isLast: (ticket) => requests.isNewest(ticket.n),
        endsBusy,
        wasLeft: (reader, ticket) => endsBusy(reader, ticket) && ticket.signal?.aborted === true,
      };
    },
  };
}

/**
 * Runs `then` the moment the read is stopped because its page was left, before the next page's
 * reads begin (that page may ask whether the cell is being read). Returns the end of the watch,
 * for the read's end.
 */
export function onLeftWhileRunning<Reader>(counter: RequestCounter<Reader>, reader: Reader, ticket: Ticket, then: () => void): () => void {
  const left = () => {
    if (counter.wasLeft(reader, ticket)) then();
  };
  ticket.signal?.addEventListener("abort", left, { once: true });
  return () => ticket.signal?.removeEventListener("abort", left);
}
