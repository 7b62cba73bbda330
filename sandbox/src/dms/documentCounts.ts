import type { Store } from "../data/store.js";
import type { DocumentRecord } from "../data/types.js";

/**
 * How many documents a filtered list holds in all, and per day, month and year of creation. The
 * keys are the timestamp's own text ("2026-12-03", "2026-12", "2026"), the day the library groups by.
 */
export interface DocumentCounts {
  total: number;
  by_day: Record<string, number>;
  by_month: Record<string, number>;
  by_year: Record<string, number>;
}

function tally(keys: readonly string[]): Record<string, number> {
  const counts: Record<string, number> = {};
  for (const key of keys) counts[key] = (counts[key] ?? 0) + 1;
  return counts;
}

export function countDocuments(docs: readonly Pick<DocumentRecord, "created_at">[]): DocumentCounts {
  const days = docs.map((doc) => doc.created_at.slice(0, 10));
  return {
    total: docs.length,
    by_day: tally(days),
    by_month: tally(days.map((day) => day.slice(0, 7))),
    by_year: tally(days.map((day) => day.slice(0, 4))),
  };
}

/** The company's documents the library lists: neither archived nor in the trash. */
export function libraryDocuments(store: Store, companyId: string): DocumentRecord[] {
  return store.documents.filter((d) => d.company_id === companyId && d.deleted_at === null && d.archived_at === null);
}

/** How many of the library's documents each id (a correspondent, a tag, a place) is on; 0 for none. */
export function documentCountOf(store: Store, companyId: string, idsOf: (doc: DocumentRecord) => readonly (string | null)[]): (id: string) => number {
  const counts = tally(libraryDocuments(store, companyId).flatMap((doc) => idsOf(doc).filter((id): id is string => id !== null)));
  return (id) => counts[id] ?? 0;
}
