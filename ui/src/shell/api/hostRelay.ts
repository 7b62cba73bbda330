// In the program, the host carries every request to the ERP server (its web engine hands a page
// an answer sent in many small chunks one piece at a time, and falls behind until the page
// freezes). The page sends its bounds along; the host holds the answer to them and answers a
// request that ended without a usable answer with a 502 naming how in X-Vesk-Failure. In a
// browser (the tests over http) requests go to the server directly.
import { API_BASE_URL } from "./apiBase";
import type { LengthTime } from "./requestBounds";
import type { RequestFailureKind } from "./requestFailure";

const APP_ROOT = "vesk://localhost/";
const RELAY_ROOT = `${APP_ROOT}__erp`;
const FAILURE_HEADER = "X-Vesk-Failure";

const FAILURES: Record<string, RequestFailureKind> = {
  refused: "notSent",
  "not-sent": "notSent",
  "cut-off": "cutOff",
  "timed-out": "timedOut",
  "too-large": "tooLarge",
};

export interface RelayBounds {
  timeoutMs: number;
  maxBytes: number;
  lengthTime?: LengthTime;
}

/** The host's address for a request to `url`, when a page at `pageHref` has the host carry it. */
export function relayedUrl(url: string, pageHref: string): string | null {
  if (!pageHref.startsWith(APP_ROOT)) return null;
  if (!url.startsWith(`${API_BASE_URL}/`) && !url.startsWith(`${API_BASE_URL}?`)) return null;
  return RELAY_ROOT + url.slice(API_BASE_URL.length);
}

/** The request's headers with the bounds the host holds its answer to. */
export function withRelayBounds(headers: HeadersInit | undefined, bounds: RelayBounds): Headers {
  const sent = new Headers(headers);
  sent.set("X-Vesk-Max-Bytes", String(bounds.maxBytes));
  sent.set("X-Vesk-Time-Ms", String(Math.ceil(bounds.timeoutMs)));
  if (bounds.lengthTime) sent.set("X-Vesk-Length-Time", `${bounds.lengthTime.baseMs} ${bounds.lengthTime.bytesPerSecond}`);
  return sent;
}

/** How a relayed request ended without a usable answer, or null for the server's own answer. */
export function relayFailure(response: Response): RequestFailureKind | null {
  const named = response.status === 502 ? response.headers.get(FAILURE_HEADER) : null;
  if (named === null) return null;
  return FAILURES[named] ?? "cutOff";
}
