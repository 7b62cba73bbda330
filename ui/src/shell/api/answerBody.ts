// Reads an answer's body, stopping at the size bound: a body over it is refused before it is all
// held in memory, whatever the answer claims its length is.
import { RequestFailure } from "./requestFailure";

/** The length the answer says its body has, or null when it says none. */
export function declaredLength(response: Response): number | null {
  const header = response.headers.get("Content-Length")?.trim();
  return header !== undefined && /^\d+$/.test(header) ? Number(header) : null;
}

/** Each chunk of the body given to `keep` as it comes. The reading is cancelled, not awaited, when it is given up. */
async function readBounded(response: Response, maxBytes: number, keep: (chunk: Uint8Array) => void): Promise<void> {
  const declared = declaredLength(response);
  if (declared !== null && declared > maxBytes) {
    response.body?.cancel().catch(() => undefined);
    throw new RequestFailure("tooLarge", maxBytes);
  }
  if (response.body === null) return;
  const reader = response.body.getReader();
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return;
    received += value.byteLength;
    if (received > maxBytes) {
      reader.cancel().catch(() => undefined);
      throw new RequestFailure("tooLarge", maxBytes);
    }
    keep(value);
  }
}

/** The body's bytes as they came. */
export async function readBoundedBytes(response: Response, maxBytes: number): Promise<Uint8Array[]> {
  const chunks: Uint8Array[] = [];
  await readBounded(response, maxBytes, (chunk) => chunks.push(chunk));
  return chunks;
}

/** What the page holds of a body read as a Blob before it goes into the Blob. */
const BLOB_PART_BYTES = 4 * 1024 * 1024;

/**
 * The body as one Blob typed `type`, made of parts a few MiB each as they come: the page never holds
 * a large file's bytes twice (its chunks and the Blob), nor builds the Blob in one long copy.
 */
export async function readBoundedBlob(response: Response, maxBytes: number, type: string): Promise<Blob> {
  const parts: Blob[] = [];
  let pending: Uint8Array[] = [];
  let pendingBytes = 0;
  const fold = () => {
    parts.push(new Blob(pending as BlobPart[]));
    pending = [];
    pendingBytes = 0;
  };
  await readBounded(response, maxBytes, (chunk) => {
    pending.push(chunk);
    pendingBytes += chunk.byteLength;
    if (pendingBytes >= BLOB_PART_BYTES) fold();
  });
  fold();
  return new Blob(parts, { type });
}

export function textOf(chunks: readonly Uint8Array[]): string {
  const decoder = new TextDecoder();
  return chunks.map((chunk) => decoder.decode(chunk, { stream: true })).join("") + decoder.decode();
}
