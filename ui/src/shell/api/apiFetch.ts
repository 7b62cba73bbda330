// The main window's one REST client. Asks the host for the token before every call, so a new
// sign-in takes effect on the next request. Every request is bounded in time (an upload's bound
// grows with its size) and its answer in size; a request that ends without a usable answer fails
// with a RequestFailure saying how. No retry.
import { getToken } from "../auth";
import { reportSessionExpired } from "../session/sessionExpired";
import { API_BASE_URL } from "./apiBase";
import { readBoundedText } from "./answerBody";
import { ApiError, errorMessageFromBody } from "./apiError";
import { MAX_ANSWER_BYTES, timeoutFor } from "./requestBounds";
import { RequestFailure } from "./requestFailure";

export interface ApiInit extends RequestInit {
  /** Overrides the request's time bound (the default one, or an upload's). */
  timeoutMs?: number;
}

/** Bodies the browser encodes itself, with their own content type (multipart boundary, ...). */
function hasOwnContentType(body: BodyInit | null | undefined): boolean {
  return body instanceof FormData || body instanceof Blob || body instanceof URLSearchParams;
}

function buildHeaders(init: RequestInit, token: string | null): Headers {
  const headers = new Headers();
  if (!hasOwnContentType(init.body)) headers.set("Content-Type", "application/json");
  new Headers(init.headers).forEach((value, name) => headers.set(name, value));
  if (token) headers.set("Authorization", `Bearer ${token}`);
  return headers;
}

async function errorText(response: Response): Promise<string> {
  try {
    return await readBoundedText(response, MAX_ANSWER_BYTES);
  } catch {
    return "";
  }
}

async function exchange<T>(path: string, init: RequestInit, signal: AbortSignal): Promise<T> {
  const token = await getToken();
  if (signal.aborted) throw new RequestFailure("timedOut");
  let response: Response;
  try {
    response = await fetch(`${API_BASE_URL}${path}`, { ...init, headers: buildHeaders(init, token), signal });
  } catch (error) {
    // fetch rejects with a TypeError whatever broke; whether the server got the request is unknown
    if (error instanceof TypeError) throw new RequestFailure(navigator.onLine === false ? "notSent" : "cutOff");
    throw error;
  }
  if (!response.ok) {
    if (response.status === 401) reportSessionExpired();
    throw new ApiError(errorMessageFromBody(await errorText(response), response.status), response.status);
  }
  if (response.status === 204) return {} as T;
  let text: string;
  try {
    text = await readBoundedText(response, MAX_ANSWER_BYTES);
  } catch (error) {
    if (error instanceof TypeError) throw new RequestFailure("cutOff");
    throw error;
  }
  // A success without a body (a delete answered 200 with nothing) is still a success.
  if (text.trim() === "") return {} as T;
  return JSON.parse(text) as T;
}

export async function apiFetch<T = unknown>(path: string, init: ApiInit = {}): Promise<T> {
  const { timeoutMs = timeoutFor(init.body), signal: callerSignal, ...request } = init;
  const bound = new AbortController();
  const forwardAbort = () => bound.abort(callerSignal?.reason);
  callerSignal?.addEventListener("abort", forwardAbort);
  if (callerSignal?.aborted) forwardAbort();
  let timer: ReturnType<typeof setTimeout> | undefined;
  // The bound does not rely on the request honouring its signal: a request that never settles is
  // given up all the same.
  const expired = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      reject(new RequestFailure("timedOut"));
      bound.abort();
    }, timeoutMs);
  });
  try {
    return await Promise.race([exchange<T>(path, request, bound.signal), expired]);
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
