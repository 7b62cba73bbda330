// The accounting module's scope of requests: only the newest request of a cell, asked for the
// company that is still current, and none started before the last company reset may write.
// The rule is the kit's; this file holds the module's one scope and the names its stores use.
import { createFreshness, type RequestCounter as Counter, type Ticket } from "../../../kit/freshness";
import { currentCompanyIdAtom } from "../../../shell/session";
import type { Getter } from "../../../shell/state/jotai";

const books = createFreshness((get: Getter) => get(currentCompanyIdAtom));

export type { Ticket };
export type RequestCounter = Counter<Getter>;

/** Makes every request already running stale; run by the company reset. */
export const invalidateBookRequests = books.reset;

/** A counter for one cell: its newest request wins. */
export const requestCounter = books.counter;

/** The company asked for is still current and no reset happened since. */
export const isLive = books.isLive;

export const liveTicket = books.live;

export { errorMessage as errorText } from "../../../kit/loadable";
