// The main window's one REST client. Asks the host for the token before every call, so a new
// sign-in takes effect on the next request. Every request is bounded in time (an upload's bound
// grows with its size) and its answer in size (boundedRequest).
import { UnreadableAnswer } from "../../kit/answerShape";
import { getToken } from "../auth";
import { reportSessionExpired } from "../session/sessionExpired";
import { API_BASE_URL } from "./apiBase";
import { textOf } from "./answerBody";
import { ApiError, errorMessageFromBody } from "./apiError";
import { boundedRequest } from "./boundedRequest";
import { holdWrite, isWriteMethod, subjectOfRequest, type PressedWrite, type WriteSubject } from "./pendingWrites";
import { MAX_ANSWER_BYTES, timeoutFor } from "./requestBounds";

export interface ApiInit extends RequestInit {
  /** Overrides the request's time bound (the default one, or an upload's). */
  timeoutMs?: number;
  /** What the write is, as its page tells it, where the request's path alone does not say it all;
   * a write held since its press (fromPress) is not held again. */
  write?: { readonly subject?: WriteSubject; readonly name?: string } | PressedWrite;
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

export async function apiFetch<T = unknown>(path: string, { write, ...init }: ApiInit = {}): Promise<T> {
  // A write is held until its answer is read, so leaving the page while it runs asks first.
  const release = isWriteMethod(init.method) && !(write !== undefined && "pressed" in write)
    ? holdWrite({ subject: write?.subject ?? subjectOfRequest(path), state: "running", path: window.location.pathname, name: write?.name })
    : null;
  try {
    return await send<T>(path, init);
  } finally {
    release?.();
  }
}

async function send<T>(path: string, init: ApiInit): Promise<T> {
  const { timeoutMs = timeoutFor(init.body), signal, ...request } = init;
  const prepare = async (): Promise<RequestInit> => ({ ...request, headers: buildHeaders(request, await getToken()) });
  const { response, chunks } = await boundedRequest(`${API_BASE_URL}${path}`, prepare, { timeoutMs, maxBytes: MAX_ANSWER_BYTES, signal });
  if (!response.ok) {
    if (response.status === 401) reportSessionExpired();
    throw new ApiError(errorMessageFromBody(textOf(chunks), response.status), response.status);
  }
  if (response.status === 204) return {} as T;
  const text = textOf(chunks);
  // A success without a body (a delete answered 200 with nothing) is still a success.
  if (text.trim() === "") return {} as T;
  try {
    return JSON.parse(text) as T;
  } catch (error) {
    // The engine's parse message ("JSON Parse error: Unrecognized token") is for the console only.
    throw new UnreadableAnswer(`not JSON: ${error instanceof Error ? error.message : String(error)}`);
  }
}
