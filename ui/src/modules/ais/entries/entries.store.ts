// The company's journal, one page at a time, held by each view that lists it. Only the newest
// list request's answer of a view, for the company still current, reaches its cell; a company
// reset makes every running request stale.
import { atMostRows } from "../../../kit/pageRows";
import { subjectLoadView } from "../../../kit/loadable";
import { readAgainAfter } from "../../../shell/api";
import { atom, type Atom, type Setter } from "../../../shell/state/jotai";
import { errorText, invalidateBookRequests, isLive, liveTicket, requestCounter, type RequestCounter } from "../stores/requests";
import { resetTemplatesStateAtom } from "../templates/templates.store";
import { entriesApi, listQuery } from "./entriesApi";
import { postEntry } from "./postEntryOnce";
import type { EntryListParams } from "./entriesApi";
import type { Entry, EntryPayload, PagedEntries } from "./types";

export const EMPTY_PAGE: PagedEntries = { data: [], page: 1, limit: 20, total: 0 };

/** The views that list the journal: each holds its own rows, so no view shows another's. */
export type EntryListView = "journal" | "statements";

/** What one view holds: the page it last read, the list (`entriesSubject`) it answers, and its load. */
export interface HeldEntries {
  /** Which list the page held answers; null before any. */
  readonly heldFor: string | null;
  readonly held: PagedEntries;
  readonly loading: boolean;
  /** Why the last load failed; the page held before stays. */
  readonly error: string | null;
}

const NOTHING_HELD: HeldEntries = { heldFor: null, held: EMPTY_PAGE, loading: false, error: null };
const NOTHING_HELD_BY_VIEW: Record<EntryListView, HeldEntries> = { journal: NOTHING_HELD, statements: NOTHING_HELD };

const heldEntriesAtom = atom(NOTHING_HELD_BY_VIEW);
/** What each view holds of the journal. */
export const entryListAtoms: Record<EntryListView, Atom<HeldEntries>> = {
  journal: atom((get) => get(heldEntriesAtom).journal),
  statements: atom((get) => get(heldEntriesAtom).statements),
};

/** The key of one list request: its parameters in their order. */
export const entriesSubject = (params: EntryListParams) => listQuery(params);

/** What a view shows of what it holds for the list it asks for now: another list's rows never. */
export const entryListView = (held: HeldEntries, params: EntryListParams) => subjectLoadView({ ...held, subject: entriesSubject(params) });

const loads: Record<EntryListView, RequestCounter> = { journal: requestCounter(), statements: requestCounter() };

/** A page holds at most the rows asked for, whatever the server sent: the list draws no more. */
export function atMostAsked(page: PagedEntries, params: EntryListParams): PagedEntries {
  const data = atMostRows(page.data, Number(params.limit));
  return data === page.data ? page : { ...page, data: [...data] };
}

export const loadEntriesAtom = atom(
  null,
  async (get, set, { view, companyId, params }: { view: EntryListView; companyId: string; params: EntryListParams }) => {
    const ticket = loads[view].begin(companyId);
    const put = (patch: Partial<HeldEntries>) => set(heldEntriesAtom, (all) => ({ ...all, [view]: { ...all[view], ...patch } }));
    const write = (patch: Partial<HeldEntries>) => {
      if (loads[view].isNewest(get, ticket)) put(patch);
    };
    write({ loading: true, error: null });
    try {
      write({ held: atMostAsked(await entriesApi.list(companyId, params, ticket.signal), params), heldFor: entriesSubject(params) });
    } catch (err) {
      console.error("Failed to load entries", err);
      write({ error: errorText(err, "Failed to load entries") });
    } finally {
      if (loads[view].endsBusy(get, ticket)) put({ loading: false });
    }
  },
);

/**
 * Posts the entry, then reloads the journal page's list with its own parameters. Only a failed
 * create reaches the caller: the entry exists once the create succeeded, whatever the reload answers.
 */
export const createEntryAtom = atom(
  null,
  async (
    _get,
    set,
    { companyId, payload, reload }: { companyId: string; payload: EntryPayload; reload: EntryListParams },
  ): Promise<Entry> => {
    const list = () => set(loadEntriesAtom, { view: "journal", companyId, params: reload });
    const saved = await readAgainAfter(() => postEntry(companyId, payload), list);
    await list();
    return saved;
  },
);

const sameId = (a: Entry["id"], b: Entry["id"]) => String(a) === String(b);

/** Changes the page every view holds, as a write's answer says. */
function patchPages(set: Setter, change: (data: Entry[]) => Entry[]) {
  set(heldEntriesAtom, (all) => {
    const patched = (held: HeldEntries): HeldEntries => ({ ...held, held: { ...held.held, data: change(held.held.data) } });
    return { journal: patched(all.journal), statements: patched(all.statements) };
  });
}

export const deleteEntryAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: Entry["id"] }) => {
  const ticket = liveTicket(companyId);
  await entriesApi.remove(companyId, id);
  if (isLive(get, ticket)) patchPages(set, (data) => data.filter((entry) => !sameId(entry.id, id)));
});

export const validateEntryAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: Entry["id"] }) => {
  const ticket = liveTicket(companyId);
  const validated = await entriesApi.validate(companyId, id);
  if (isLive(get, ticket)) patchPages(set, (data) => data.map((entry) => (sameId(entry.id, id) ? validated : entry)));
});

export const reverseEntryAtom = atom(
  null,
  async (get, set, { companyId, id, body }: { companyId: string; id: Entry["id"]; body?: Record<string, unknown> }) => {
    const ticket = liveTicket(companyId);
    const reversed = await entriesApi.reverse(companyId, id, body);
    if (isLive(get, ticket)) patchPages(set, (data) => [reversed, ...data]);
  },
);

/** Run on a company change and on "main:refresh": no company's journal or templates show for another. */
export const resetEntriesStateAtom = atom(null, (_get, set) => {
  invalidateBookRequests();
  set(heldEntriesAtom, NOTHING_HELD_BY_VIEW);
  set(resetTemplatesStateAtom);
});
