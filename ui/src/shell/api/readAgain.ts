// After a write the program could not see end (it may have been stored), or one the server
// refused for the state it holds (the record is gone: 404; it is already so: 409), the lists of
// that record no longer show what the server holds: they are read again.
import { mayBeStored, writeEndOf, type WriteEnd } from "./writeEnd";

/** Whether a write that ended so leaves the lists of its record unlike the server's. */
export function listsMayDiffer(end: WriteEnd): boolean {
  return mayBeStored(end) || (end.kind === "refused" && (end.status === 404 || end.status === 409));
}

/**
 * Sends the write; when it ends so that the lists of its record may differ from the server's,
 * starts reading them again. The write's failure reaches the caller as it came, without waiting
 * for the lists.
 */
export async function readAgainAfter<T>(send: () => Promise<T>, readAgain: () => unknown): Promise<T> {
  try {
    return await send();
  } catch (error) {
    if (listsMayDiffer(writeEndOf(error))) void readAgain();
    throw error;
  }
}
