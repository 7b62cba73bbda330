// The main window's one REST client. Asks the host for the token before every call, so a new
// sign-in takes effect on the next request. No retry, time-out or cancellation.
import { getToken } from "../auth";
import { reportSessionExpired } from "../session/sessionExpired";
import { API_BASE_URL } from "./apiBase";
import { ApiError, errorMessageFromBody } from "./apiError";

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

async function readText(response: Response): Promise<string> {
  try {
    return await response.text();
  } catch {
    return "";
  }
}

export async function apiFetch<T = unknown>(path: string, init: RequestInit = {}): Promise<T> {
  const token = await getToken();
  const response = await fetch(`${API_BASE_URL}${path}`, { ...init, headers: buildHeaders(init, token) });
  if (!response.ok) {
    if (response.status === 401) reportSessionExpired();
    throw new ApiError(errorMessageFromBody(await readText(response), response.status), response.status);
  }
  if (response.status === 204) return {} as T;
  // A success without a body (a delete answered 200 with nothing) is still a success.
  const text = await response.text();
  if (text.trim() === "") return {} as T;
  return JSON.parse(text) as T;
}
