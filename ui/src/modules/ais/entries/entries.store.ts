// The company's journal, one page at a time. Only the newest list request's answer, for the
// company still current, reaches the cells; a company reset makes every running request stale.
import { atMostRows } from "../../../kit/pageRows";
import { atom } from "../../../shell/state/jotai";
import { errorText, invalidateBookRequests, isLive, liveTicket, requestCounter } from "../stores/requests";
import { resetTemplatesStateAtom } from "../templates/templates.store";
import { entriesApi, listQuery } from "./entriesApi";
import { postEntry } from "./postEntryOnce";
import type { EntryListParams } from "./entriesApi";
import type { Entry, EntryPayload, PagedEntries } from "./types";

export const EMPTY_PAGE: PagedEntries = { data: [], page: 1, limit: 20, total: 0 };

export const entriesAtom = atom<PagedEntries>(EMPTY_PAGE);
/** Which list (`entriesSubject` of its parameters) the page held answers; null before any. */
export const entriesForAtom = atom<string | null>(null);
/** The key of one list request: its parameters in their order. */
export const entriesSubject = (params: EntryListParams) => listQuery(params);
export const entriesLoadingAtom = atom(false);
/** Why the last list load failed; the page held before stays. */
export const entriesErrorAtom = atom<string | null>(null);

const loads = requestCounter();

/** A page holds at most the rows asked for, whatever the server sent: the list draws no more. */
export function atMostAsked(page: PagedEntries, params: EntryListParams): PagedEntries {
  const data = atMostRows(page.data, Number(params.limit));
  return data === page.data ? page : { ...page, data: [...data] };
}

export const loadEntriesAtom = atom(
  null,
  async (get, set, { companyId, params }: { companyId: string; params: EntryListParams }) => {
    const ticket = loads.begin(companyId);
    set(entriesLoadingAtom, true);
    set(entriesErrorAtom, null);
    try {
      const page = await entriesApi.list(companyId, params);
      if (loads.isNewest(get, ticket)) {
        set(entriesAtom, atMostAsked(page, params));
        set(entriesForAtom, entriesSubject(params));
      }
    } catch (err) {
      console.error("Failed to load entries", err);
      if (loads.isNewest(get, ticket)) set(entriesErrorAtom, errorText(err, "Failed to load entries"));
    } finally {
      if (loads.isNewest(get, ticket)) set(entriesLoadingAtom, false);
    }
  },
);

/**
 * Posts the entry, then reloads the list with the caller's own parameters. Only a failed create
 * reaches the caller: the entry exists once the create succeeded, whatever the reload answers.
 */
export const createEntryAtom = atom(
  null,
  async (
    _get,
    set,
    { companyId, payload, reload }: { companyId: string; payload: EntryPayload; reload: EntryListParams },
  ): Promise<Entry> => {
    const saved = await postEntry(companyId, payload);
    await set(loadEntriesAtom, { companyId, params: reload });
    return saved;
  },
);

const sameId = (a: Entry["id"], b: Entry["id"]) => String(a) === String(b);

export const deleteEntryAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: Entry["id"] }) => {
  const ticket = liveTicket(companyId);
  await entriesApi.remove(companyId, id);
  if (!isLive(get, ticket)) return;
  const page = get(entriesAtom);
  set(entriesAtom, { ...page, data: page.data.filter((entry) => !sameId(entry.id, id)) });
});

export const validateEntryAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: Entry["id"] }) => {
  const ticket = liveTicket(companyId);
  const validated = await entriesApi.validate(companyId, id);
  if (!isLive(get, ticket)) return;
  const page = get(entriesAtom);
  set(entriesAtom, { ...page, data: page.data.map((entry) => (sameId(entry.id, id) ? validated : entry)) });
});

export const reverseEntryAtom = atom(
  null,
  async (get, set, { companyId, id, body }: { companyId: string; id: Entry["id"]; body?: Record<string, unknown> }) => {
    const ticket = liveTicket(companyId);
    const reversed = await entriesApi.reverse(companyId, id, body);
    if (!isLive(get, ticket)) return;
    const page = get(entriesAtom);
    set(entriesAtom, { ...page, data: [reversed, ...page.data] });
  },
);

/** Run on a company change and on "main:refresh": no company's journal or templates show for another. */
export const resetEntriesStateAtom = atom(null, (_get, set) => {
  invalidateBookRequests();
  set(entriesAtom, EMPTY_PAGE);
  set(entriesForAtom, null);
  set(entriesLoadingAtom, false);
  set(entriesErrorAtom, null);
  set(resetTemplatesStateAtom);
});
