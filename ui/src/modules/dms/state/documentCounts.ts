// The server's figures of the library's list: read beside its first page, again when the library
// shows a list kept from before and after a document leaves it, since loaded rows are only a page.
import { atom } from "../../../shell/state/jotai";
import { dmsApi } from "../api/dmsApi";
import { companyOf, libraryRequests } from "../api/freshness";
import type { ListRequest } from "../lib/libraryListing";
import { listQueryKey } from "../lib/libraryQuery";
import { documentCountsAtom, libraryFiltersAtom } from "./dmsAtoms";
import { libraryRequest } from "./libraryRequest";
import type { DocumentCounts } from "./types";

const reads = libraryRequests.counter();

const NO_DOCUMENTS: DocumentCounts = { total: 0, groups: { day: {}, month: {}, year: {} } };

export interface CountsAsked {
  /** The filters (`listQueryKey`) the request was made from. */
  query: string;
  request: Promise<ListRequest | null>;
}

/**
 * Reads the figures for the request given, else for the filters as they are now. The newest read
 * wins; a failed one leaves the figures unknown rather than stale.
 */
export const loadDocumentCountsAtom = atom(null, async (get, set, asked?: CountsAsked) => {
  const mine = reads.begin(companyOf(get));
  const { query, request: requested } = asked ?? { query: listQueryKey(get(libraryFiltersAtom)), request: libraryRequest(get, 0, mine.signal) };
  try {
    const request = await requested;
    const counts = request === null ? NO_DOCUMENTS : await dmsApi.countDocuments(request, mine.signal);
    if (reads.isNewest(get, mine)) set(documentCountsAtom, { query, counts });
  } catch (error) {
    if (!reads.isNewest(get, mine)) return;
    console.error("loadDocumentCounts:", error);
    set(documentCountsAtom, null);
  }
});

/** The figures become unknown, and a read of them under way is stopped. */
export const forgetDocumentCountsAtom = atom(null, (get, set) => {
  reads.begin(companyOf(get));
  set(documentCountsAtom, null);
});
