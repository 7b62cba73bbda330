// A document file's bytes (for a viewer or a download) held to a document read's bounds: larger
// than any JSON answer, and given time by the length the answer says it has.
import { boundedRequest } from "./boundedRequest";
import { MAX_RAW_BYTES, RAW_LENGTH_TIME, REQUEST_TIMEOUT_MS } from "./requestBounds";

export interface RawAnswer {
  ok: boolean;
  status: number;
  /** The bytes, typed by the answer's Content-Type; empty for an answer that is no success. */
  blob: Blob;
}

export async function readRaw(url: string, init: RequestInit = {}): Promise<RawAnswer> {
  const { signal, ...request } = init;
  const bounds = { timeoutMs: REQUEST_TIMEOUT_MS, lengthTime: RAW_LENGTH_TIME, maxBytes: MAX_RAW_BYTES, signal };
  const { response, chunks } = await boundedRequest(url, () => Promise.resolve(request), bounds);
  const blob = response.ok ? new Blob(chunks as BlobPart[], { type: response.headers.get("Content-Type") ?? "" }) : new Blob([]);
  return { ok: response.ok, status: response.status, blob };
}
