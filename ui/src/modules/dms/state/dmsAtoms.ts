// The document library's shared cells. Every cell with company data is listed in `dmsCells`
// with its initial value, so the reset cannot miss one.
import { NOT_LOADED, type LoadState } from "../../../kit/loadable";
import { atom, type PrimitiveAtom } from "../../../shell/state/jotai";
import type {
  AccessProfile,
  ArchivePlace,
  CustomField,
  DmsClient,
  DmsDocument,
  DmsRole,
  DmsTag,
  DmsUser,
  LibraryFilters,
  ListCounts,
  StorageSpace,
  StorageStats,
  UploadProgress,
} from "./types";

export const initialLibraryFilters = (): LibraryFilters => ({
  search: "",
  clientId: "all",
  tags: [],
  types: [],
  groupBy: "month",
  viewMode: "grid",
});

/**
 * How far the library's list has been read for its filters: the first page's state (a failure
 * keeps its message, never reads as an empty list; "stale": a read again of the rows shown failed,
 * and they stay in view with its message), whether the server may hold more, and the state of the
 * next page's read.
 */
export interface DocumentsListing {
  status: "idle" | "loading" | "loaded" | "stale" | "failed";
  /** The filters (`listQueryKey`) of the last first-page read. */
  query: string | null;
  error: string | null;
  hasMore: boolean;
  more: "idle" | "loading" | "failed";
  moreError: string | null;
}

export const initialDocumentsListing = (): DocumentsListing => ({ status: "idle", query: null, error: null, hasMore: false, more: "idle", moreError: null });

export const initialUploadProgress = (): UploadProgress => ({ stage: "idle", percent: 0, message: "" });

interface Cell<T> {
  atom: PrimitiveAtom<T>;
  initial: () => T;
}

function cell<T>(initial: () => T): Cell<T> {
  return { atom: atom(initial()), initial };
}

const emptyList = <T>() => (): T[] => [];

const cells = {
  documents: cell(emptyList<DmsDocument>()),
  documentsLoading: cell(() => false),
  documentsListing: cell(initialDocumentsListing),
  documentKinds: cell(emptyList<string>()),
  documentCounts: cell<ListCounts | null>(() => null),
  selectedDocument: cell<DmsDocument | null>(() => null),
  goneDocuments: cell<ReadonlySet<string>>(() => new Set()),
  libraryFilters: cell(initialLibraryFilters),
  uploadProgress: cell(initialUploadProgress),
  tagNames: cell(emptyList<string>()),
  tagObjects: cell(emptyList<DmsTag>()),
  sharedDocuments: cell(emptyList<DmsDocument>()),
  clients: cell(emptyList<DmsClient>()),
  users: cell(emptyList<DmsUser>()),
  members: cell(emptyList<unknown>()),
  roles: cell(emptyList<DmsRole>()),
  storageSpaces: cell(emptyList<StorageSpace>()),
  customFields: cell(emptyList<CustomField>()),
  archivePlaces: cell(emptyList<ArchivePlace>()),
  archivePlacesLoading: cell(() => false),
  archivedDocuments: cell(emptyList<DmsDocument>()),
  trashedDocuments: cell(emptyList<DmsDocument>()),
  auditEntries: cell(emptyList<unknown>()),
  accessProfiles: cell(emptyList<AccessProfile>()),
  searchResults: cell(emptyList<unknown>()),
  storageStats: cell<StorageStats | null>(() => null),
  versionsByDocument: cell<Record<string, unknown[]>>(() => ({})),
  shareLinksByDocument: cell<Record<string, unknown[]>>(() => ({})),
  // Whether each shared list was read for the current company: loaded is not "not empty".
  tagNamesLoad: cell<LoadState>(() => NOT_LOADED),
  tagObjectsLoad: cell<LoadState>(() => NOT_LOADED),
  sharedDocumentsLoad: cell<LoadState>(() => NOT_LOADED),
  clientsLoad: cell<LoadState>(() => NOT_LOADED),
  usersLoad: cell<LoadState>(() => NOT_LOADED),
  rolesLoad: cell<LoadState>(() => NOT_LOADED),
  customFieldsLoad: cell<LoadState>(() => NOT_LOADED),
  archivePlacesLoad: cell<LoadState>(() => NOT_LOADED),
  storageSpacesLoad: cell<LoadState>(() => NOT_LOADED),
};

export const dmsCells: readonly Cell<unknown>[] = Object.values(cells) as Cell<unknown>[];

export const listLoads = {
  tagNames: cells.tagNamesLoad.atom,
  tagObjects: cells.tagObjectsLoad.atom,
  sharedDocuments: cells.sharedDocumentsLoad.atom,
  clients: cells.clientsLoad.atom,
  users: cells.usersLoad.atom,
  roles: cells.rolesLoad.atom,
  customFields: cells.customFieldsLoad.atom,
  archivePlaces: cells.archivePlacesLoad.atom,
  storageSpaces: cells.storageSpacesLoad.atom,
};

export const documentsAtom = cells.documents.atom;
export const documentsLoadingAtom = cells.documentsLoading.atom;
export const documentsListingAtom = cells.documentsListing.atom;
/** The server's figures of the library's list, for the filters they were read for; null when unknown. */
export const documentCountsAtom = cells.documentCounts.atom;
/** The kinds (file extensions) of every document on the server, for the Types filter. */
export const documentKindsAtom = cells.documentKinds.atom;
export const selectedDocumentAtom = cells.selectedDocument.atom;
/** The ids of documents the server answered deleted: the view says so instead of showing them. */
export const goneDocumentsAtom = cells.goneDocuments.atom;
export const libraryFiltersAtom = cells.libraryFilters.atom;
export const uploadProgressAtom = cells.uploadProgress.atom;
export const tagNamesAtom = cells.tagNames.atom;
/** The company's tags with their ids and colours, as the Tags page lists them. */
export const tagObjectsAtom = cells.tagObjects.atom;
/** The documents teammates shared with the signed-in user. */
export const sharedDocumentsAtom = cells.sharedDocuments.atom;
export const clientsAtom = cells.clients.atom;
export const usersAtom = cells.users.atom;
export const membersAtom = cells.members.atom;
export const rolesAtom = cells.roles.atom;
export const storageSpacesAtom = cells.storageSpaces.atom;
export const customFieldsAtom = cells.customFields.atom;
export const archivePlacesAtom = cells.archivePlaces.atom;
export const archivePlacesLoadingAtom = cells.archivePlacesLoading.atom;
export const archivedDocumentsAtom = cells.archivedDocuments.atom;
export const trashedDocumentsAtom = cells.trashedDocuments.atom;
export const auditEntriesAtom = cells.auditEntries.atom;
export const accessProfilesAtom = cells.accessProfiles.atom;
export const searchResultsAtom = cells.searchResults.atom;
export const storageStatsAtom = cells.storageStats.atom;
export const versionsByDocumentAtom = cells.versionsByDocument.atom;
export const shareLinksByDocumentAtom = cells.shareLinksByDocument.atom;

export { tagCache } from "../api/tagCache";
