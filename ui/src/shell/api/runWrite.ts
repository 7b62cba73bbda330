// Runs one write and answers how it ended, never throwing: the caller shows the end and keeps
// what was typed unless it is "done".
import { afterEarlierTry, writeEndOf, type WriteEnd } from "./writeEnd";

export type WriteResult<T> = { readonly ok: true; readonly value: T } | { readonly ok: false; readonly end: WriteEnd };

/** `earlierMayBeStored`: an earlier try of the same change may have been stored (`afterEarlierTry`). */
export async function runWrite<T>(send: () => Promise<T>, earlierMayBeStored = false): Promise<WriteResult<T>> {
  try {
    return { ok: true, value: await send() };
  } catch (error) {
    const end = afterEarlierTry(writeEndOf(error), earlierMayBeStored);
    if (end.kind !== "refused") console.warn("write failed:", error instanceof Error ? `${error.name}: ${error.message}` : error);
    return { ok: false, end };
  }
}
