// One request to the ERP server held to its bounds: the answer and its whole body within the time
// bound, the body no larger than the size bound. Every request of the program goes through here
// (the JSON client, uploads, document reads); one that ends without a usable answer fails with a
// RequestFailure saying how. No retry. In the program the host carries the request (hostRelay.ts)
// and holds it to the same bounds; the page keeps its own all the same.
import { declaredLength, readBoundedBlob, readBoundedBytes } from "./answerBody";
import { newRequestId, relayedInit, relayedUrl, relayFailure } from "./hostRelay";
import { giveUpRelayed } from "./relayGiveUp";
import { type LengthTime, timeForLength } from "./requestBounds";
import { RequestFailure } from "./requestFailure";

export interface Bounds {
  timeoutMs: number;
  maxBytes: number;
  /** How the whole request's time bound grows once the answer says its body's length (a large file's read). */
  lengthTime?: LengthTime;
  /** The caller's cancellation: the request then fails with the caller's own reason. */
  signal?: AbortSignal | null;
  /** A success's body is read into `blob` (a document file), not into `chunks`. */
  asBlob?: boolean;
}

export interface BoundedAnswer {
  response: Response;
  /** The body as read; for an answer that is no success, what could be read of it. */
  chunks: Uint8Array[];
  /** A success's body when `asBlob` was asked, typed by its Content-Type; else empty. */
  blob: Blob;
}

/** The host answers once its transfer has ended; until then, giving the request up stops it there too. */
async function relayedFetch(relayed: string, init: RequestInit, bounds: Bounds, signal: AbortSignal): Promise<Response> {
  const requestId = newRequestId();
  const carried = await relayedInit(init, bounds, requestId);
  const stop = () => giveUpRelayed(requestId);
  signal.addEventListener("abort", stop, { once: true });
  try {
    return await fetch(relayed, { ...carried, signal });
  } finally {
    signal.removeEventListener("abort", stop);
  }
}

async function exchange(url: string, relayed: string | null, prepare: () => Promise<RequestInit>, bounds: Bounds, signal: AbortSignal, answered: (response: Response) => void): Promise<BoundedAnswer> {
  const init = await prepare();
  if (signal.aborted) throw new RequestFailure("timedOut");
  let response: Response;
  try {
    response = relayed === null ? await fetch(url, { ...init, signal }) : await relayedFetch(relayed, init, bounds, signal);
  } catch (error) {
    // fetch rejects with a TypeError whatever broke; whether the server got the request is unknown
    if (error instanceof TypeError) throw new RequestFailure(navigator.onLine === false ? "notSent" : "cutOff");
    throw error;
  }
  const failure = relayed === null ? null : relayFailure(response);
  if (failure !== null) throw new RequestFailure(failure, bounds.maxBytes);
  answered(response);
  if (!response.ok) return { response, chunks: await readBoundedBytes(response, bounds.maxBytes).catch(() => []), blob: new Blob([]) };
  try {
    if (bounds.asBlob) return { response, chunks: [], blob: await readBoundedBlob(response, bounds.maxBytes, response.headers.get("Content-Type") ?? "") };
    return { response, chunks: await readBoundedBytes(response, bounds.maxBytes), blob: new Blob([]) };
  } catch (error) {
    if (error instanceof TypeError) throw new RequestFailure("cutOff");
    throw error;
  }
}

/** Sends the request `prepare` makes (asked for inside the time bound) and reads its answer. */
export async function boundedRequest(url: string, prepare: () => Promise<RequestInit>, bounds: Bounds): Promise<BoundedAnswer> {
  const callerSignal = bounds.signal;
  const bound = new AbortController();
  const forwardAbort = () => bound.abort(callerSignal?.reason);
  callerSignal?.addEventListener("abort", forwardAbort);
  if (callerSignal?.aborted) forwardAbort();
  const startedAt = Date.now();
  let timer: ReturnType<typeof setTimeout> | undefined;
  let giveUp: (failure: RequestFailure) => void = () => undefined;
  // The bound does not rely on the request honouring its signal: a request that never settles is
  // given up all the same.
  const expired = new Promise<never>((_, reject) => (giveUp = reject));
  const arm = (ms: number) => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      giveUp(new RequestFailure("timedOut"));
      bound.abort();
    }, ms);
  };
  // The host answers a relayed request once its body is whole, or a large one once its head is
  // in: until then the page waits as long as the host may. From the head on, the page's bound
  // follows the declared length as the host's does, and ends first (the host's counts from
  // later), so a read past it is told as timed out, not as a failed read.
  const relayed = relayedUrl(url, globalThis.location?.href ?? "");
  const answered = (response: Response) => {
    const length = declaredLength(response);
    if (bounds.lengthTime && length !== null) arm(timeForLength(bounds.timeoutMs, bounds.lengthTime, length) - (Date.now() - startedAt));
  };
  arm(relayed !== null && bounds.lengthTime ? timeForLength(bounds.timeoutMs, bounds.lengthTime, bounds.maxBytes) : bounds.timeoutMs);
  try {
    return await Promise.race([exchange(url, relayed, prepare, bounds, bound.signal, answered), expired]);
  } catch (error) {
    // A caller's own cancellation keeps its error, so the caller can tell it from a failure.
    if (callerSignal?.aborted) throw callerSignal.reason ?? error;
    if (bound.signal.aborted && !(error instanceof RequestFailure)) throw new RequestFailure("timedOut");
    throw error;
  } finally {
    clearTimeout(timer);
    callerSignal?.removeEventListener("abort", forwardAbort);
  }
}
