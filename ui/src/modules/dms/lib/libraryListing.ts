// What the library asks the server for: the filters as list parameters, page after page.
import type { DmsDocument, LibraryFilters } from "../state/types";

/** Documents read in one request. */
export const LIBRARY_PAGE_SIZE = 100;

export type ListFilters = Pick<LibraryFilters, "search" | "clientId" | "types">;

export interface ListRequest {
  search?: string;
  clientId?: string;
  tagIds?: string[];
  kinds?: string[];
  offset: number;
  limit: number;
}

/**
 * The request of the page after `loaded` documents; the tags already turned into their ids. The
 * offset is the count shown, so a document deleted or uploaded meanwhile moves no other out of reach.
 */
export function listRequest(filters: ListFilters, tagIds: readonly string[], loaded: number): ListRequest {
  const request: ListRequest = { offset: loaded, limit: LIBRARY_PAGE_SIZE };
  const search = filters.search.trim();
  if (search) request.search = search;
  if (filters.clientId !== "all") request.clientId = filters.clientId;
  if (tagIds.length > 0) request.tagIds = [...tagIds];
  if (filters.types.length > 0) request.kinds = filters.types.map((type) => type.toLowerCase());
  return request;
}

/** A full page means the server may hold more. */
export const mayHaveMore = (rows: number) => rows >= LIBRARY_PAGE_SIZE;

/** A further page after the loaded ones; a document already shown (moved up by an upload) stays once. */
export function appendPage(loaded: readonly DmsDocument[], page: readonly DmsDocument[]): DmsDocument[] {
  const seen = new Set(loaded.map((doc) => doc.id));
  return [...loaded, ...page.filter((doc) => !seen.has(doc.id))];
}

/** The Types list: the server's kinds, with those of the loaded documents and the chosen ones. */
export function kindChoices(serverKinds: readonly string[], loadedKinds: readonly string[], chosen: readonly string[]): string[] {
  return [...new Set([...serverKinds, ...loadedKinds, ...chosen.map((type) => type.toLowerCase())])].sort();
}
