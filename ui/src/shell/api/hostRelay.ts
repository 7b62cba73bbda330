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

/**
 * The request as the host carries it: with the bounds it holds the answer to, and a body the
 * engine would encode itself (a form, a file) already encoded, as bytes: the host can read only
 * those from the engine.
 */
export async function relayedInit(init: RequestInit, bounds: RelayBounds): Promise<RequestInit> {
  const headers = new Headers(init.headers);
  headers.set("X-Vesk-Max-Bytes", String(bounds.maxBytes));
  headers.set("X-Vesk-Time-Ms", String(Math.ceil(bounds.timeoutMs)));
  if (bounds.lengthTime) headers.set("X-Vesk-Length-Time", `${bounds.lengthTime.baseMs} ${bounds.lengthTime.bytesPerSecond}`);
  if (init.body instanceof Blob) {
    if (init.body.type && !headers.has("Content-Type")) headers.set("Content-Type", init.body.type);
    return { ...init, headers, body: await init.body.arrayBuffer() };
  }
  if (!(init.body instanceof FormData)) return { ...init, headers };
  const boundary = `----vesk${crypto.randomUUID().replaceAll("-", "")}`;
  headers.set("Content-Type", `multipart/form-data; boundary=${boundary}`);
  return { ...init, headers, body: await multipart(init.body, boundary) };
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
