// Runs one write and answers how it ended, never throwing: the caller shows the end and keeps
// what was typed unless it is "done".
import { writeEndOf, type WriteEnd } from "./writeEnd";

export type WriteResult<T> = { readonly ok: true; readonly value: T } | { readonly ok: false; readonly end: WriteEnd };

export async function runWrite<T>(send: () => Promise<T>): Promise<WriteResult<T>> {
  try {
    return { ok: true, value: await send() };
  } catch (error) {
    const end = writeEndOf(error);
    if (end.kind !== "refused") console.warn("write failed:", error instanceof Error ? `${error.name}: ${error.message}` : error);
    return { ok: false, end };
  }
}
