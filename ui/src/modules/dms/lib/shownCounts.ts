// Which figure a page shows for a count of documents: the server's, never how many rows happen to
// be loaded, and "—" while the server has not said.
import type { GroupBy, ListCounts } from "../state/types";

export const UNKNOWN_COUNT = "—";

/** A group header's count: the server's figure for the filters the list shows, else null (unknown). */
export function groupCount(figures: ListCounts | null, shownQuery: string | null, groupBy: GroupBy, key: string): number | null {
  if (figures === null || shownQuery === null || figures.query !== shownQuery) return null;
  const counts = figures.counts.groups[groupBy];
  return Object.hasOwn(counts, key) ? counts[key]! : null;
}

/** A count as text: the figure, or "—" when the server sent none. */
export function countText(count: number | null | undefined): string {
  return count === null || count === undefined ? UNKNOWN_COUNT : String(count);
}
