/** One item that was not sent through, with the reason. */
export interface Unsent<T> {
  item: T;
  error: unknown;
}

/** Sends each item after the previous one settled, in order; resolves with those refused or not reached. */
export async function sendInTurn<T>(items: readonly T[], send: (item: T) => Promise<unknown>): Promise<Unsent<T>[]> {
  const unsent: Unsent<T>[] = [];
  for (const item of items) {
    try {
      await send(item);
    } catch (error) {
      unsent.push({ item, error });
    }
  }
  return unsent;
}
