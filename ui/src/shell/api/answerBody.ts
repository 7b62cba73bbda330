// Reads an answer's body, stopping at the size bound: a body over it is refused before it is all
// held in memory, whatever the answer claims its length is.
import { RequestFailure } from "./requestFailure";

/** The length the answer says its body has, or null when it says none. */
export function declaredLength(response: Response): number | null {
  const header = response.headers.get("Content-Length")?.trim();
  return header !== undefined && /^\d+$/.test(header) ? Number(header) : null;
}

/** The body's bytes as they came. The reading is cancelled, not awaited, when it is given up. */
export async function readBoundedBytes(response: Response, maxBytes: number): Promise<Uint8Array[]> {
  const declared = declaredLength(response);
  if (declared !== null && declared > maxBytes) {
    response.body?.cancel().catch(() => undefined);
    throw new RequestFailure("tooLarge", maxBytes);
  }
  if (response.body === null) return [];
  const reader = response.body.getReader();
  const chunks: Uint8Array[] = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return chunks;
    received += value.byteLength;
    if (received > maxBytes) {
      reader.cancel().catch(() => undefined);
      throw new RequestFailure("tooLarge", maxBytes);
    }
    chunks.push(value);
  }
}

export function textOf(chunks: readonly Uint8Array[]): string {
  const decoder = new TextDecoder();
  return chunks.map((chunk) => decoder.decode(chunk, { stream: true })).join("") + decoder.decode();
}
