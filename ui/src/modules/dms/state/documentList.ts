// The library's list, read from the server page after page for the filters it shows. The newest
// first-page read wins; a further page read for older filters is dropped.
import { onLeftWhileRunning, type Ticket } from "../../../kit/freshness";
import { errorMessage } from "../../../kit/loadable";
import { atom } from "../../../shell/state/jotai";
import { dmsApi } from "../api/dmsApi";
import { companyOf, libraryRequests } from "../api/freshness";
import { appendPage, mayHaveMore, type ListRequest } from "../lib/libraryListing";
import { listQueryKey } from "../lib/libraryQuery";
import { documentKindsAtom, documentsAtom, documentsListingAtom, documentsLoadingAtom, libraryFiltersAtom, type DocumentsListing } from "./dmsAtoms";
import { forgetDocumentCountsAtom, loadDocumentCountsAtom } from "./documentCounts";
import { guardedSet } from "./guardedSet";
import { libraryRequest } from "./libraryRequest";
import type { DmsDocument } from "./types";

const firstPages = libraryRequests.counter();
const morePages = libraryRequests.counter();
const kindReads = libraryRequests.counter();
// The last first-page read begun: further pages belong to it.
let newestFirst: Ticket | null = null;

async function readPage(asked: Promise<ListRequest | null>, signal: AbortSignal | undefined): Promise<DmsDocument[]> {
  const request = await asked;
  return request === null ? [] : (await dmsApi.listDocuments(request, signal)).data;
}

/** Whether the list holds in view rows read for `query` (a failed read again of them kept them). */
export const holdsRowsFor = (listing: DocumentsListing, query: string) => (listing.status === "loaded" || listing.status === "stale") && listing.query === query;

/**
 * The first page for the library's filters, in place of what the list held. `keepShown`: the list
 * is read again for the filters it shows, its rows kept in view until the answer replaces them; a
 * failed read keeps them too, marked stale with its reason, and the figures of that read are
 * dropped: they would count rows other than those shown.
 */
export const loadDocsAtom = atom(null, async (get, rawSet, options?: { keepShown: boolean }) => {
  const set = guardedSet(get, rawSet);
  const mine = firstPages.begin(companyOf(get));
  newestFirst = mine;
  const query = listQueryKey(get(libraryFiltersAtom));
  const keepShown = options?.keepShown === true && holdsRowsFor(get(documentsListingAtom), query);
  set(documentsLoadingAtom, true);
  // The reason of an earlier failed read goes while this one runs.
  if (keepShown) set(documentsListingAtom, (listing) => ({ ...listing, status: "loaded", error: null }));
  else set(documentsListingAtom, (listing) => ({ ...listing, status: "loading", query, error: null, more: "idle", moreError: null }));
  // The figures are asked for the same filters, with the tags turned into ids once for both.
  // Stopped with its page: no rows are coming, so the library shown again reads them anew (the
  // rows kept in view are still those it read last).
  const watched = onLeftWhileRunning(firstPages, get, mine, () => {
    set(documentsLoadingAtom, false);
    set(documentsListingAtom, (listing) => ({ ...listing, status: keepShown ? "loaded" : "idle" }));
  });
  const request = libraryRequest(get, 0, mine.signal);
  void set(loadDocumentCountsAtom, { query, request });
  try {
    const rows = await readPage(request, mine.signal);
    if (!firstPages.isNewest(get, mine)) return;
    set(documentsAtom, rows);
    set(documentsListingAtom, { status: "loaded", query, error: null, hasMore: mayHaveMore(rows.length), more: "idle", moreError: null });
  } catch (error) {
    if (!firstPages.isNewest(get, mine)) return;
    console.error("loadDocs:", error);
    set(documentsListingAtom, (listing) => ({ ...listing, status: keepShown ? "stale" : "failed", error: errorMessage(error, "") }));
    if (keepShown) set(forgetDocumentCountsAtom);
  } finally {
    watched();
    if (firstPages.endsBusy(get, mine)) set(documentsLoadingAtom, false);
  }
});

/** The first page, unless it was read (or is being read) since the last reset. */
export const ensureDocsAtom = atom(null, async (get, set) => {
  const { status } = get(documentsListingAtom);
  if (status === "idle" || status === "failed") await set(loadDocsAtom);
  else if (status === "stale") await set(loadDocsAtom, { keepShown: true });
});

/** The next page, when the server may hold more and none is being read. */
export const loadMoreDocsAtom = atom(null, async (get, rawSet) => {
  const listing = get(documentsListingAtom);
  if (listing.status !== "loaded" || !listing.hasMore || listing.more === "loading") return;
  const first = newestFirst;
  if (first === null) return;
  const set = guardedSet(get, rawSet);
  const mine = morePages.begin(companyOf(get));
  // The page read belongs to the rows shown: no newer first page began since.
  const mayWrite = () => firstPages.isLast(first) && morePages.isNewest(get, mine);
  set(documentsListingAtom, { ...listing, more: "loading", moreError: null });
  try {
    const rows = await readPage(libraryRequest(get, get(documentsAtom).length, mine.signal), mine.signal);
    if (!mayWrite()) return;
    set(documentsAtom, (list) => appendPage(list, rows));
    set(documentsListingAtom, (current) => ({ ...current, hasMore: mayHaveMore(rows.length), more: "idle" }));
  } catch (error) {
    if (mayWrite()) set(documentsListingAtom, (current) => ({ ...current, more: "failed", moreError: errorMessage(error, "") }));
  } finally {
    if (firstPages.isLast(first) && morePages.wasLeft(get, mine)) set(documentsListingAtom, (current) => ({ ...current, more: "idle" }));
  }
});

/** The kinds of all the company's documents; without them the Types list shows the loaded ones'. */
export const loadDocumentKindsAtom = atom(null, async (get, set) => {
  const ticket = kindReads.begin(companyOf(get));
  try {
    const kinds = await dmsApi.listDocumentKinds(ticket.signal);
    if (kindReads.isNewest(get, ticket)) set(documentKindsAtom, kinds);
  } catch (error) {
    if (kindReads.isNewest(get, ticket)) console.error("loadDocumentKinds:", error);
  }
});
