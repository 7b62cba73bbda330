// What the journal page asks the server for: the page, the search and the filters.
import { PAGE_SIZE } from "../../../../kit/paginationRules";
import type { EntryListParams } from "../entriesApi";
import type { Entry } from "../types";

export interface ListFilters {
  page: number;
  search: string;
  type: string;
  from: string;
  to: string;
}

export const NO_FILTERS: ListFilters = { page: 1, search: "", type: "all", from: "", to: "" };

/** The list request's parameters, in the order the server is asked. */
export function listParams({ page, search, type, from, to }: ListFilters): EntryListParams {
  const params: EntryListParams = { page, limit: PAGE_SIZE };
  if (search.trim()) params.search = search.trim();
  if (type !== "all") params.entry_type = type;
  if (from) params.from = from;
  if (to) params.to = to;
  return params;
}

/** Only a change of the typed search waits for the typing to pause; any other is asked for at once. */
export function waitsForTyping(next: ListFilters, asked: ListFilters): boolean {
  return next.search !== asked.search && next.type === asked.type && next.from === asked.from && next.to === asked.to;
}

/** A new search or filter asks for its first page: the page shown may not exist in the new answer. */
export function changeFilters(current: ListFilters, change: Partial<ListFilters>): ListFilters {
  const next = { ...current, ...change };
  const newQuery = next.search !== current.search || next.type !== current.type || next.from !== current.from || next.to !== current.to;
  return newQuery && change.page === undefined ? { ...next, page: 1 } : next;
}

/**
 * The list once an entry is stored. A posted entry (saved, or posted as well as an earlier try)
 * shows on the first page with no search or filter left that could hide it; an earlier try found
 * stored shows by its label and day, as nothing new was posted.
 */
export function filtersAfterStore(entry: Pick<Entry, "label" | "date">, kept: boolean): ListFilters {
  return kept ? changeFilters(NO_FILTERS, { search: entry.label.trim(), from: entry.date, to: entry.date }) : NO_FILTERS;
}
