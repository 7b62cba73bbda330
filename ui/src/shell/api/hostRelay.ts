// In the program, the host carries every request to the ERP server (its web engine hands a page
// an answer sent in many small chunks one piece at a time, and falls behind until the page
// freezes). The page sends its bounds along; the host holds the answer to them and answers a
// request that ended without a usable answer with a 502 naming how in X-Vesk-Failure. Each
// request carries a name, with which the page stops it in the host once it gives it up. In a
// browser (the tests over http) requests go to the server directly.
import { API_BASE_URL } from "./apiBase";
import type { LengthTime } from "./requestBounds";
import type { RequestFailureKind } from "./requestFailure";

const APP_ROOT = "vesk://localhost/";
const RELAY_ROOT = `${APP_ROOT}__erp`;
const FAILURE_HEADER = "X-Vesk-Failure";

const FAILURES: Record<string, RequestFailureKind> = {
  refused: "refused",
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

/**
 * The request as the host carries it: with the bounds it holds the answer to, the name it is
 * stopped by, and its body encoded here, as bytes of a declared length: the host reads no other
 * (the engine cannot hand over a form holding a file).
 */
export async function relayedInit(init: RequestInit, bounds: RelayBounds, requestId: string): Promise<RequestInit> {
  const headers = new Headers(init.headers);
  headers.set("X-Vesk-Max-Bytes", String(bounds.maxBytes));
  headers.set("X-Vesk-Time-Ms", String(Math.ceil(bounds.timeoutMs)));
  headers.set("X-Vesk-Request-Id", requestId);
  if (bounds.lengthTime) headers.set("X-Vesk-Length-Time", `${bounds.lengthTime.baseMs} ${bounds.lengthTime.bytesPerSecond}`);
  const body = await encodedBody(init.body, headers);
  headers.set("X-Vesk-Body-Bytes", String(body?.byteLength ?? 0));
  return { ...init, headers, body };
}

/** A new name for a request the host carries. */
export function newRequestId(): string {
  return crypto.randomUUID();
}

async function encodedBody(body: BodyInit | null | undefined, headers: Headers): Promise<Uint8Array<ArrayBuffer> | null> {
  if (body === null || body === undefined) return null;
  if (typeof body === "string") return new TextEncoder().encode(body);
  if (body instanceof URLSearchParams) {
    if (!headers.has("Content-Type")) headers.set("Content-Type", "application/x-www-form-urlencoded;charset=UTF-8");
    return new TextEncoder().encode(body.toString());
  }
  if (body instanceof Blob) {
    if (body.type && !headers.has("Content-Type")) headers.set("Content-Type", body.type);
    return new Uint8Array(await body.arrayBuffer());
  }
  if (body instanceof FormData) {
    const boundary = `----vesk${crypto.randomUUID().replaceAll("-", "")}`;
    headers.set("Content-Type", `multipart/form-data; boundary=${boundary}`);
    return new Uint8Array(await multipart(body, boundary));
  }
  if (body instanceof ArrayBuffer) return new Uint8Array(body.slice(0));
  if (ArrayBuffer.isView(body)) return new Uint8Array(body.buffer.slice(body.byteOffset, body.byteOffset + body.byteLength) as ArrayBuffer);
  throw new TypeError("a streamed body cannot be carried by the host");
}

/** A form encoded as the engine encodes it (multipart/form-data, names and file names escaped). */
async function multipart(form: FormData, boundary: string): Promise<ArrayBuffer> {
  const escaped = (text: string) => text.replaceAll('"', "%22").replaceAll("\r", "%0D").replaceAll("\n", "%0A");
  const parts: (string | ArrayBuffer)[] = [];
  for (const [name, value] of form.entries()) {
    if (typeof value === "string") {
      parts.push(`--${boundary}\r\nContent-Disposition: form-data; name="${escaped(name)}"\r\n\r\n${value.replace(/\r?\n/g, "\r\n")}\r\n`);
    } else {
      const head = `--${boundary}\r\nContent-Disposition: form-data; name="${escaped(name)}"; filename="${escaped(value.name)}"\r\nContent-Type: ${value.type || "application/octet-stream"}\r\n\r\n`;
      parts.push(head, await value.arrayBuffer(), "\r\n");
    }
  }
  parts.push(`--${boundary}--\r\n`);
  const encoder = new TextEncoder();
  const pieces = parts.map((part) => (typeof part === "string" ? encoder.encode(part) : new Uint8Array(part)));
  const bytes = new Uint8Array(pieces.reduce((total, piece) => total + piece.byteLength, 0));
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.byteLength;
  }
  return bytes.buffer;
}

/** How a relayed request ended without a usable answer, or null for the server's own answer. */
export function relayFailure(response: Response): RequestFailureKind | null {
  const named = response.status === 502 ? response.headers.get(FAILURE_HEADER) : null;
  if (named === null) return null;
  return FAILURES[named] ?? "cutOff";
}
