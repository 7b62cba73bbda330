// A document file's bytes (for a viewer or a download) held to a document read's bounds: larger
// than any JSON answer, and given time by the length the answer says it has.
import { errorMessageFromBody } from "./apiError";
import { boundedRequest } from "./boundedRequest";
import { MAX_RAW_BYTES, RAW_LENGTH_TIME, REQUEST_TIMEOUT_MS } from "./requestBounds";

export interface RawAnswer {
  ok: boolean;
  status: number;
  /** The bytes, typed by the answer's Content-Type; empty for an answer that is no success. */
  blob: Blob;
  /** The server's reason for an answer that is no success (its `error` text, else "HTTP <status>"); null on success. */
  refusal: string | null;
}

/** `maxBytes`: a tighter size bound than any document's, when the file's own size is known. */
export async function readRaw(url: string, init: RequestInit = {}, maxBytes = MAX_RAW_BYTES): Promise<RawAnswer> {
  const { signal, ...request } = init;
  const bounds = { timeoutMs: REQUEST_TIMEOUT_MS, lengthTime: RAW_LENGTH_TIME, maxBytes: Math.min(maxBytes, MAX_RAW_BYTES), signal, asBlob: true };
  const { response, chunks, blob } = await boundedRequest(url, () => Promise.resolve(request), bounds);
  if (!response.ok) {
    const body = await new Blob(chunks as BlobPart[]).text();
    return { ok: false, status: response.status, blob: new Blob([]), refusal: errorMessageFromBody(body, response.status) };
  }
  return { ok: true, status: response.status, blob, refusal: null };
}
