// Loaders and actions of the library's cells. Each drops its write when the company changed or
// the library was reset while its request ran; a read also drops it when a newer read began.
import { errorMessage, failedFor, isLoadedFor, isLoadingFor, loadedFor, loadingFor, NOT_LOADED, type LoadState } from "../../../kit/loadable";
import { mayBeStored, writeEndOf } from "../../../shell/api";
import { userAtom } from "../../../shell/session";
import { atom, type Getter, type PrimitiveAtom, type Setter } from "../../../shell/state/jotai";
import { dmsApi } from "../api/dmsApi";
import { onLeftWhileRunning } from "../../../kit/freshness";
import { companyOf, libraryRequests } from "../api/freshness";
import { mapCustomField } from "../api/mappers";
import { serialQueue } from "../api/serial";
import { createdPlaceIds } from "../api/storageTreeSave";
import { customFieldKey } from "../lib/customFieldKey";
import { changedSince, changesPatch, type DocumentAspect, type DocumentChanges } from "../lib/documentChanges";
import { sendInTurn } from "../lib/inTurn";
import { noteName } from "../lib/noteName";
import { findSentNote, NoteNotSent, sentNoteQuestions, type UnkeptNote } from "../lib/sentNote";
import { settleEarlierTry, type EarlierTry } from "../../../kit/earlierTry";
import {
  accessProfilesAtom,
  archivedDocumentsAtom,
  archivePlacesAtom,
  clientsAtom,
  customFieldsAtom,
  documentsAtom,
  goneDocumentsAtom,
  listLoads,
  rolesAtom,
  selectedDocumentAtom,
  sharedDocumentsAtom,
  storageSpacesAtom,
  storageStatsAtom,
  tagNamesAtom,
  tagObjectsAtom,
  usersAtom,
} from "./dmsAtoms";
import { announceDeleted, announceRenamed } from "../pip/announceChanges";
import { loadDocumentCountsAtom } from "./documentCounts";
import { guardedSet } from "./guardedSet";
import { heldTries } from "./heldTries";
import { DocumentGone, isNotFound } from "./libraryWrite";
import type { AccessProfile, ArchivePlace, ClientPatch, CustomField, DmsDocument, StorageSpace } from "./types";

const withoutId = <T extends { id: string }>(list: T[], id: string) => list.filter((entry) => entry.id !== id);
const replaceById = <T extends { id: string }>(list: T[], next: T, id = next.id) => list.map((entry) => (entry.id === id ? next : entry));

/** A library read, stopped through `signal` once it is given up. */
type Read<T> = (signal: AbortSignal | undefined) => Promise<T>;

/**
 * A loader that copies one read into one cell; only its newest read still current writes. Without
 * `logAs` a failure reaches the caller; with it the failure is logged under that label (an empty
 * label: dropped silently). A read given up (superseded, reset, its page left) tells nobody.
 */
function loader<T>(read: Read<T>, target: PrimitiveAtom<T>, logAs?: string) {
  const reads = libraryRequests.counter();
  return atom(null, async (get, set) => {
    const ticket = reads.begin(companyOf(get));
    try {
      const value = await read(ticket.signal);
      if (reads.isNewest(get, ticket)) set(target, value);
    } catch (error) {
      if (ticket.signal?.aborted) return;
      if (logAs === undefined) throw error;
      if (logAs) console.error(logAs, error);
    }
  });
}

/**
 * A shared list read once per company: `load` reads it whenever asked (a Retry, a change made
 * elsewhere) and records the outcome in `state`; `ensure` reads it only when it was not read for
 * the current company yet, or its last read failed, so an empty list is not asked for again on
 * every visit. Only the newest read still current writes the list and its state.
 */
function listLoader<T>(read: Read<T>, target: PrimitiveAtom<T>, state: PrimitiveAtom<LoadState>, logAs?: string) {
  const reads = libraryRequests.counter();
  const load = atom(null, async (get, set) => {
    const companyId = companyOf(get);
    const ticket = reads.begin(companyId);
    set(state, loadingFor(companyId));
    // Stopped with its page: no list is coming, so the next page that wants it reads it again.
    const watched = onLeftWhileRunning(reads, get, ticket, () => set(state, NOT_LOADED));
    try {
      const value = await read(ticket.signal);
      if (!reads.isNewest(get, ticket)) return;
      set(target, value);
      set(state, loadedFor(companyId));
    } catch (error) {
      if (reads.isNewest(get, ticket)) set(state, failedFor(companyId, errorMessage(error, "The list could not be read")));
      if (ticket.signal?.aborted) return;
      if (logAs === undefined) throw error;
      if (logAs) console.error(logAs, error);
    } finally {
      watched();
    }
  });
  const ensure = atom(null, async (get, set) => {
    const companyId = companyOf(get);
    const current = get(state);
    if (!isLoadedFor(current, companyId) && !isLoadingFor(current, companyId)) await set(load);
  });
  return { load, ensure };
}

/** Writes a re-read document into the list and, when it is the one shown, into the selection. */
export function putDocument(set: Setter, doc: DmsDocument): void {
  set(documentsAtom, (list) => replaceById(list, doc));
  set(selectedDocumentAtom, (selected) => (selected?.id === doc.id ? doc : selected));
}

// The list's figures are the server's: they are read again rather than guessed from the rows.
function removeDocument(set: Setter, id: string) {
  set(goneDocumentsAtom, (gone) => new Set(gone).add(id));
  set(documentsAtom, (list) => withoutId(list, id));
  set(selectedDocumentAtom, (selected) => (selected?.id === id ? null : selected));
  void set(loadDocumentCountsAtom);
}

/** A write on one document; answered 404, the server no longer has it: its card goes, and the failure says so. */
export async function onDocument<T>(set: Setter, id: string, send: () => Promise<T>): Promise<T> {
  try {
    return await send();
  } catch (error) {
    if (!isNotFound(error)) throw error;
    removeDocument(set, id);
    throw new DocumentGone();
  }
}

// Edits of one document run one after another, each from the record the previous one stored.
const editQueues = new Map<string, ReturnType<typeof serialQueue>>();

function editQueue(id: string) {
  let queue = editQueues.get(id);
  if (!queue) {
    queue = serialQueue();
    editQueues.set(id, queue);
  }
  return queue;
}

export interface DocumentUpdate {
  id: string;
  /** The document as the view showed it when the changes were made. */
  shown: DmsDocument;
  changes: DocumentChanges;
  /** The changes of this view's earlier tries whose answer was lost: what they may have stored is its own. */
  earlier: readonly DocumentChanges[];
  /** Asked when someone else changed these parts since: true writes the changes on top of theirs. */
  confirmOver: (changed: DocumentAspect[]) => Promise<boolean>;
}

/** How a document update ended: stored, or declined over another user's change of the parts named (the fresh copy is then shown). */
export type DocumentUpdateOutcome = { kind: "stored"; doc: DmsDocument } | { kind: "declined"; aspects: DocumentAspect[] };

/**
 * Writes the view's changes on a fresh read of the document, so what another user changed
 * meanwhile stays; asks first when such a change is found. After the answer the document is read
 * again, and asked about again when it changed while the question stood, so the write never puts
 * back a change made meanwhile (custom fields and tags are sent as whole lists). A failure reaches the caller.
 */
export const updateDocumentAtom = atom(null, async (get, rawSet, { id, shown, changes, earlier, confirmOver }: DocumentUpdate): Promise<DocumentUpdateOutcome> => {
  const set = guardedSet(get, rawSet);
  const companyId = companyOf(get);
  const defs = get(customFieldsAtom);
  return editQueue(id)(async () => {
    const read = () => onDocument(set, id, () => dmsApi.getDocument(id));
    let seen = shown;
    let fresh = await read();
    for (let changed = changedSince(seen, fresh, changes, defs, earlier); changed.length > 0; changed = changedSince(seen, fresh, changes, defs, earlier)) {
      if (!(await confirmOver(changed))) {
        putDocument(set, fresh);
        return { kind: "declined", aspects: changed };
      }
      seen = fresh;
      fresh = await read();
    }
    const doc = await onDocument(set, id, () => dmsApi.updateDocument(id, changesPatch(fresh, changes, defs)));
    putDocument(set, doc);
    // The viewer window shows the title the server stored.
    if ("title" in changes && companyId) announceRenamed({ id, companyId, title: doc.title });
    return { kind: "stored", doc };
  });
});

/** Reads one document in full and shows it as the server holds it. */
export const rereadDocumentAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  putDocument(set, await onDocument(set, id, () => dmsApi.getDocument(id)));
});

// Notes whose post may have been stored although its answer was lost, by company, member,
// document and text, with the marks of the first try: the next send of that text looks on the document first.
const unsureNotes = heldTries<EarlierTry>("note");

function noteTries(get: Getter, id: string) {
  const user = get(userAtom);
  const author = user ? String(user.id) : null;
  const key = (text: string) => JSON.stringify([companyOf(get), author, id, text.trim()]);
  // The notes the page holds for the document: none of them is a later try's own.
  const held = get(documentsAtom).find((doc) => doc.id === id) ?? get(selectedDocumentAtom);
  const known = new Set(held?.id === id ? (held.notes ?? []).map((note) => note.id) : []);
  return { key, known, mark: (): EarlierTry => ({ sinceMs: Date.now(), knownIds: new Set(known), userId: author }) };
}

/** The document as the server holds it now, shown; null when it cannot be read. */
async function readBack(set: Setter, id: string, logAs: string): Promise<DmsDocument | null> {
  return dmsApi.getDocument(id).then(
    (doc) => (putDocument(set, doc), doc),
    (error: unknown) => (console.error(`${logAs}: re-read`, error), null),
  );
}

/**
 * Stores a note on the server, then shows the document as the server holds it. Resolves `found`
 * when an earlier try whose answer was lost had stored it: nothing is posted then.
 */
export const addNoteAtom = atom(null, async (get, rawSet, { id, text }: { id: string; text: string }): Promise<{ found: boolean }> => {
  const set = guardedSet(get, rawSet);
  const tries = noteTries(get, id);
  const key = tries.key(text);
  const earlier = unsureNotes.get(key);
  if (earlier !== undefined) {
    const doc = await onDocument(set, id, () => dmsApi.getDocument(id));
    putDocument(set, doc);
    const settled = await settleEarlierTry(findSentNote(doc.notes ?? [], text, earlier), sentNoteQuestions);
    if (settled.kind === "wait") throw new NoteNotSent();
    if (settled.kind === "keep") {
      unsureNotes.drop(key);
      return { found: true };
    }
    if (settled.seen) tries.known.add(settled.seen.id);
  }
  const sent = tries.mark();
  try {
    await onDocument(set, id, () => editQueue(id)(() => dmsApi.addNote(id, text)));
  } catch (error) {
    if (mayBeStored(writeEndOf(error))) unsureNotes.keep(key, sent, noteName(text));
    throw error;
  }
  unsureNotes.drop(key);
  // Stored; a failing re-read does not undo that.
  await readBack(set, id, "addNote");
  return { found: false };
});

/**
 * Stores notes on a document in the order given, then shows the document as the server holds it.
 * Resolves with the notes the server did not say it kept: one whose answer was lost is looked for
 * on the document and left out when found, else told as possibly stored (and looked for before it
 * is sent again); a failing re-read leaves the stored notes stored.
 */
export const addNotesAtom = atom(null, async (get, rawSet, { id, texts }: { id: string; texts: readonly string[] }): Promise<UnkeptNote[]> => {
  const set = guardedSet(get, rawSet);
  const tries = noteTries(get, id);
  return editQueue(id)(async () => {
    const unsent = await sendInTurn(texts, async (text) => {
      const sent = tries.mark();
      try {
        tries.known.add((await dmsApi.addNote(id, text)).id);
      } catch (error) {
        if (mayBeStored(writeEndOf(error))) unsureNotes.keep(tries.key(text), sent, noteName(text));
        throw error;
      }
    });
    if (unsent.length === 0) return [];
    const doc = await readBack(set, id, "addNotes");
    return unsent.flatMap(({ item, error }): UnkeptNote[] => {
      const earlier = mayBeStored(writeEndOf(error)) ? unsureNotes.get(tries.key(item)) : undefined;
      if (earlier === undefined) return [{ text: item, error, mayBeStored: false }];
      if (doc === null) return [{ text: item, error, mayBeStored: true }];
      const found = findSentNote(doc.notes ?? [], item, earlier);
      // Not there: not stored, though it is still looked for should the server store it late.
      if (found === null) return [{ text: item, error, mayBeStored: false }];
      if (!found.sure) return [{ text: item, error, mayBeStored: true }];
      unsureNotes.drop(tries.key(item));
      tries.known.add(found.record.id);
      return [];
    });
  });
});


export const deleteDocumentAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  const companyId = companyOf(get);
  await onDocument(set, id, () => dmsApi.deleteDocument(id));
  removeDocument(set, id);
  announceDeleted({ id, companyId });
});

export const archiveDocumentAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  await onDocument(set, id, () => dmsApi.archiveDocument(id));
  removeDocument(set, id);
});

export const loadArchivedAtom = loader((signal) => dmsApi.listArchived(signal), archivedDocumentsAtom, "loadArchived:");
const tagNames = listLoader((signal) => dmsApi.listTags(signal), tagNamesAtom, listLoads.tagNames);
export const loadTagNamesAtom = tagNames.load;
export const ensureTagNamesAtom = tagNames.ensure;
const clients = listLoader((signal) => dmsApi.listClients(signal), clientsAtom, listLoads.clients);
export const loadClientsAtom = clients.load;
export const ensureClientsAtom = clients.ensure;
const users = listLoader((signal) => dmsApi.listUsers(signal), usersAtom, listLoads.users, "");
export const loadUsersAtom = users.load;
export const ensureUsersAtom = users.ensure;
const roles = listLoader((signal) => dmsApi.listRoles(signal), rolesAtom, listLoads.roles, "");
export const loadRolesAtom = roles.load;
export const ensureRolesAtom = roles.ensure;
const customFields = listLoader(
  async (signal) => (await dmsApi.listCustomFields(signal)).map(mapCustomField),
  customFieldsAtom,
  listLoads.customFields,
  "loadCustomFields:",
);
export const loadCustomFieldsAtom = customFields.load;
export const ensureCustomFieldsAtom = customFields.ensure;
const archivePlaces = listLoader((signal) => dmsApi.listArchivePlaces(signal), archivePlacesAtom, listLoads.archivePlaces);
export const loadArchivePlacesAtom = archivePlaces.load;
export const ensureArchivePlacesAtom = archivePlaces.ensure;
const storageSpaces = listLoader((signal) => dmsApi.listStorageSpaces(signal), storageSpacesAtom, listLoads.storageSpaces);
export const loadStorageSpacesAtom = storageSpaces.load;
export const ensureStorageSpacesAtom = storageSpaces.ensure;
const tagObjects = listLoader((signal) => dmsApi.listTagObjects(signal), tagObjectsAtom, listLoads.tagObjects, "listTags:");
export const loadTagObjectsAtom = tagObjects.load;
const sharedDocuments = listLoader((signal) => dmsApi.listSharedWithMe(signal), sharedDocumentsAtom, listLoads.sharedDocuments, "listSharedWithMe:");
export const loadSharedDocumentsAtom = sharedDocuments.load;
/** A failure reaches the page, which tells it beside the figures it kept. */
export const loadStorageStatsAtom = loader((signal) => dmsApi.getStorageStats(signal), storageStatsAtom);
export const loadAccessProfilesAtom = loader((signal) => dmsApi.listAccessProfiles(signal), accessProfilesAtom, "");

export const createClientAtom = atom(null, async (get, rawSet, client: { name: string; ref: string; city: string }) => {
  const set = guardedSet(get, rawSet);
  const created = await dmsApi.createClient(client);
  set(clientsAtom, (list) => [...list, created]);
  return created;
});

export const updateClientAtom = atom(null, async (get, rawSet, { id, patch }: { id: string; patch: ClientPatch }) => {
  const set = guardedSet(get, rawSet);
  const updated = await dmsApi.updateClient(id, patch);
  set(clientsAtom, (list) => replaceById(list, updated, id));
  return updated;
});

export const deleteClientAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  await dmsApi.deleteClient(id);
  set(clientsAtom, (list) => withoutId(list, id));
});

export interface NewCustomField {
  /** A suggested field brings its own key; otherwise the key is made from the name. */
  key?: string;
  name: string;
  type: string;
  required: boolean;
  options?: string[];
}

export const createCustomFieldAtom = atom(null, async (get, rawSet, field: NewCustomField) => {
  const set = guardedSet(get, rawSet);
  await dmsApi.createCustomField({
    key: field.key ?? customFieldKey(field.name),
    label: field.name,
    field_type: field.type,
    required: field.required,
    options: field.options ? { values: field.options } : {},
  });
  set(customFieldsAtom, (await dmsApi.listCustomFields()).map(mapCustomField));
});

export const updateCustomFieldAtom = atom(
  null,
  async (get, rawSet, { id, patch }: { id: string; patch: Partial<Pick<CustomField, "name" | "type" | "required" | "options">> }) => {
    const set = guardedSet(get, rawSet);
    const body: Record<string, unknown> = {};
    if ("name" in patch) body.label = patch.name;
    if ("type" in patch) body.field_type = patch.type;
    if ("required" in patch) body.required = patch.required;
    if ("options" in patch) body.options = { values: patch.options ?? [] };
    await dmsApi.updateCustomField(id, body);
    set(customFieldsAtom, (list) => list.map((field) => (field.id === id ? { ...field, ...patch } : field)));
  },
);

export const deleteCustomFieldAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  await dmsApi.deleteCustomField(id);
  set(customFieldsAtom, (list) => withoutId(list, id));
});

export const createArchivePlaceAtom = atom(null, async (get, rawSet, place: Omit<ArchivePlace, "id">) => {
  const set = guardedSet(get, rawSet);
  const created = await dmsApi.createArchivePlace(place);
  set(archivePlacesAtom, (list) => [...list, created]);
  return created;
});

export const deleteArchivePlaceAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  await dmsApi.deleteArchivePlace(id);
  set(archivePlacesAtom, (list) => withoutId(list, id));
});

// Saves of the places tree run one after another; each applies its edit to the tree the
// previous save returned, so a place created by one save is changed, not created again, by the next.
const treeSaves = serialQueue();
export type TreeEdit = StorageSpace[] | ((tree: StorageSpace[]) => StorageSpace[]);

// An edit made while an earlier save is under way names a new node by the id the page gave it;
// once that save has created the node, the edit must find it under the server's id.
const createdPlaces = new Map<string, string>();
export const serverPlaceId = (id: string): string => createdPlaces.get(id) ?? id;

export const saveStorageSpacesAtom = atom(null, (get, set, edit: TreeEdit) => {
  const ticket = libraryRequests.live(companyOf(get));
  return treeSaves(async () => {
    if (!libraryRequests.isLive(get, ticket)) return get(storageSpacesAtom);
    const previous = get(storageSpacesAtom);
    const next = typeof edit === "function" ? edit(previous) : edit;
    const saved = await dmsApi.saveStorageSpaces(next, previous);
    for (const [made, stored] of createdPlaceIds(next, saved)) createdPlaces.set(made, stored);
    if (libraryRequests.isLive(get, ticket)) set(storageSpacesAtom, saved);
    return saved;
  });
});

export const createAccessProfileAtom = atom(null, async (get, rawSet, profile: Omit<AccessProfile, "id">) => {
  const set = guardedSet(get, rawSet);
  const created = await dmsApi.createAccessProfile(profile);
  set(accessProfilesAtom, (list) => [...list, created]);
  return created;
});

export const updateAccessProfileAtom = atom(
  null,
  async (get, rawSet, { id, patch }: { id: string; patch: Partial<Omit<AccessProfile, "id">> }) => {
    const set = guardedSet(get, rawSet);
    const updated = await dmsApi.updateAccessProfile(id, patch);
    set(accessProfilesAtom, (list) => replaceById(list, updated, id));
    return updated;
  },
);

export const deleteAccessProfileAtom = atom(null, async (get, rawSet, id: string) => {
  const set = guardedSet(get, rawSet);
  await dmsApi.deleteAccessProfile(id);
  set(accessProfilesAtom, (list) => withoutId(list, id));
});
