// How long a request to the ERP server may run and how large its answer may be. One place for
// both, so every page, upload and write is held to the same rule.

export const MIB = 1_048_576;

/** A request that is not an upload gets this long for its answer, the body read included. */
export const REQUEST_TIMEOUT_MS = 20_000;

// An upload may take this long whatever its size (the server's own work, a busy machine)...
export const UPLOAD_BASE_MS = 30_000;
// ...plus its body sent at this rate, the slowest still counted as moving.
export const UPLOAD_MIN_BYTES_PER_S = 256 * 1024;

/**
 * The largest answer read. Far above what the program really reads (the library's list of a
 * thousand documents with their thumbnails is a few megabytes), and far below what would fill
 * the page's memory.
 */
export const MAX_ANSWER_BYTES = 48 * MIB;

/**
 * The largest document file read (its raw bytes, for a viewer or a download): above the largest
 * file the library lets anyone upload (256 MB), so every stored document can be read back.
 */
export const MAX_RAW_BYTES = 320 * MIB;

/** A time bound that grows with the length an answer says its body has. */
export interface LengthTime {
  baseMs: number;
  bytesPerSecond: number;
}

/** A document read's: what an upload of the same size would get. */
export const RAW_LENGTH_TIME: LengthTime = { baseMs: UPLOAD_BASE_MS, bytesPerSecond: UPLOAD_MIN_BYTES_PER_S };

/** The time bound `timeoutMs`, grown by `lengthTime` for an answer of this length. */
export function timeForLength(timeoutMs: number, lengthTime: LengthTime, bytes: number): number {
  return Math.max(timeoutMs, lengthTime.baseMs + Math.ceil((bytes / lengthTime.bytesPerSecond) * 1000));
}

/** How long the request of an upload body of this size may run before it is given up. */
export function uploadTimeoutMs(bodyBytes: number): number {
  return UPLOAD_BASE_MS + Math.ceil((bodyBytes / UPLOAD_MIN_BYTES_PER_S) * 1000);
}

/**
 * How long a document read whose answer says it is this long may run: never less than any other
 * request's bound, and enough for the body at the slowest rate counted as moving.
 */
export function rawTimeoutMs(answerBytes: number): number {
  return timeForLength(REQUEST_TIMEOUT_MS, RAW_LENGTH_TIME, answerBytes);
}

/** The bytes of a body the browser encodes itself; 0 for a text body, which is never an upload. */
function uploadBytes(body: BodyInit | null | undefined): number | null {
  if (body instanceof Blob) return body.size;
  if (!(body instanceof FormData)) return null;
  let bytes = 0;
  body.forEach((value) => {
    bytes += typeof value === "string" ? value.length : value.size;
  });
  return bytes;
}

/** The time bound of a request with this body: an upload's grows with its size. */
export function timeoutFor(body: BodyInit | null | undefined): number {
  const bytes = uploadBytes(body);
  return bytes === null ? REQUEST_TIMEOUT_MS : uploadTimeoutMs(bytes);
}
