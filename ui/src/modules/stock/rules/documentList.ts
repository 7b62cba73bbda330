// Filtering and paging shared by the receipt and sale lists.
import { matchesSearch } from "./searchText";

export interface ListedDocument {
  date: string;
  reference: string;
  status: string;
}

/**
 * Keeps the documents of `status` (unless "all") whose reference or party contains the search text,
 * newest date first; among one date the list's own order stays, so a new document leads its date.
 */
export function shownDocuments<T extends ListedDocument>(
  documents: readonly T[],
  status: string,
  search: string,
  partyOf: (document: T) => string,
): T[] {
  return documents
    .filter((document) => status === "all" || document.status === status)
    .filter((document) => matchesSearch(search, [document.reference, partyOf(document)]))
    .sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
}

export function pageOf<T>(items: readonly T[], page: number, pageSize: number): T[] {
  return items.slice((page - 1) * pageSize, page * pageSize);
}

export function pageCount(totalItems: number, pageSize: number): number {
  return Math.max(1, Math.ceil(totalItems / pageSize));
}
