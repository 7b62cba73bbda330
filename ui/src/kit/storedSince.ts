// The one time test of a lost-answer look-up: a record found after a post whose answer was lost is
// the post's own only if the server stored it since the first try.

/** The server's clock may run behind the page's by this much. */
export const CLOCK_SKEW_MS = 120_000;

/** Stored since `sinceMs`; a record whose time the server does not say (or says unreadably) may be the one. */
export function storedSince(createdAt: string | null | undefined, sinceMs: number): boolean {
  if (createdAt === undefined || createdAt === null || createdAt === "") return true;
  const stored = Date.parse(createdAt);
  return Number.isNaN(stored) || stored >= sinceMs - CLOCK_SKEW_MS;
}
