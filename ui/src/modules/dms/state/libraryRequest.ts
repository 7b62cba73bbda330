// What the server is asked for the library's filters as they are now, the tags turned into ids.
import type { Getter } from "../../../shell/state/jotai";
import { knownTagIds } from "../api/tagCache";
import { listRequest, type ListRequest } from "../lib/libraryListing";
import { libraryFiltersAtom } from "./dmsAtoms";

/**
 * The request after `loaded` documents; null when a chosen tag is unknown to the server, so no
 * document matches. `signal`: the read's the request is for, which stops the tags' look-up too.
 */
export async function libraryRequest(get: Getter, loaded: number, signal?: AbortSignal): Promise<ListRequest | null> {
  const filters = get(libraryFiltersAtom);
  const tagIds = await knownTagIds(filters.tags, signal);
  return tagIds === null ? null : listRequest(filters, tagIds, loaded);
}
