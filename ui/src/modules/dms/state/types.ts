// The library's records as its pages show them.
export type PreviewSize = "sm" | "md" | "lg" | "xl";
export type RawSize = "full" | PreviewSize;

export interface PreviewUrls {
  full?: string | null;
  sm: string | null;
  md: string | null;
  lg: string | null;
  xl: string | null;
}
/** Older name kept for the callers that already use it. */
export type DmsPreviewUrls = PreviewUrls;

export interface DocumentThumbs {
  blur: string;
  thumb_sm: string;
  thumb_md: string;
  thumb_lg: string;
  thumb_xl: string;
  original: string;
}

export interface ArchivePlace {
  id: string;
  type: string;
  label: string;
  location_detail: string;
}

export interface DocumentMeta {
  ref: string;
  currency: string;
  amount: string;
  vat: string;
  archivePlaces: ArchivePlace[];
  extras?: Record<string, unknown>;
}

export interface DocumentNote {
  id: string;
  text: string;
  author: string;
  date: string;
}

export interface DocumentPermission {
  id: string;
  type: "user" | "role";
  targetId: string;
  permissions: string[];
}

export interface DmsDocument {
  id: string;
  client: string;
  title: string;
  type: string;
  date: string;
  dateCreated: string;
  size: string;
  /** The stored file's size as the server lists it; left out when it gave none. */
  sizeBytes?: number;
  pages: number;
  tags: string[];
  sharedUsers: string[];
  sharedRoles: string[];
  thumbs: DocumentThumbs;
  meta: DocumentMeta;
  ocrText?: string;
  notes?: DocumentNote[];
  permissions?: DocumentPermission[];
  /** The one storage place the server files the document in. */
  storagePlaceId?: string | null;
  uploadedBy: string;
  uploadedAt: string;
  mimeType?: string;
  archived?: boolean;
  thumb_b64: string | null;
  urls: PreviewUrls;
  previewFull?: string | null;
}

export interface DmsClient {
  id: string;
  name: string;
  ref: string;
  city: string;
  /** The server's whole address, which the city is read from; absent on sample rows. */
  address?: string;
  /** How many of the company's documents name it, as the server counts them; absent when unknown. */
  documentCount?: number;
}

/** What an update of a correspondent sends: only the stored fields the user changed. */
export type ClientPatch = Partial<Pick<DmsClient, "name" | "ref" | "address">>;

export interface DmsTag {
  id: string;
  name: string;
  color: string | null;
  /** How many of the company's documents carry it, as the server counts them; absent when unknown. */
  documentCount?: number;
}

export type CustomFieldType = "text" | "number" | "date" | "select" | "boolean" | "textarea" | (string & {});

export interface CustomField {
  id: string;
  /** The server's key of the field's value in a document's custom fields. */
  key: string;
  name: string;
  type: CustomFieldType;
  required: boolean;
  options?: string[];
}

export interface AccessProfile {
  id: string;
  name: string;
  color: string;
  description?: string;
  permissions: string[];
}

export interface StorageNode {
  id: string;
  name: string;
  icon: string;
  color: string;
}

export interface StorageFolder extends StorageNode {
  /** Kept by the page only: the server's place has no tag. */
  tag?: string;
}

export interface StorageRoom extends StorageNode {
  folders: StorageFolder[];
}

export interface StorageSpace extends StorageNode {
  rooms: StorageRoom[];
}

export interface DmsUser {
  id: string;
  name: string;
  email: string;
  /** The member's role in the company, as the members list names it. */
  role?: string;
}

export interface DmsRole {
  id: string;
  name: string;
  permissions: string[];
}

export interface StorageStats {
  [key: string]: unknown;
}

export type GroupBy = "day" | "month" | "year";

/**
 * The server's figures of one filtered list, whatever part of it is loaded: how many documents
 * match in all, and per group key of each grouping ("2026-12-03", "2026-12", "2026").
 */
export interface DocumentCounts {
  total: number | null;
  groups: Record<GroupBy, Record<string, number>>;
}

/** Figures with the filters (`listQueryKey`) they were read for. */
export interface ListCounts {
  query: string;
  counts: DocumentCounts;
}
export type LibraryView = "grid" | "list";

export interface LibraryFilters {
  search: string;
  clientId: string;
  tags: string[];
  types: string[];
  groupBy: GroupBy;
  viewMode: LibraryView;
}

export type UploadStage = "idle" | "reading" | "uploading" | "processing" | "done" | "error";

export interface UploadProgress {
  stage: UploadStage;
  percent: number;
  message: string;
}

export interface DmsUploadInput {
  file: File;
  title: string;
  type: string;
  client?: string;
  tags?: string[];
  ref?: string;
  currency?: string;
  amount?: string;
  date?: string;
  archivePlaces?: ArchivePlace[];
  extras?: Record<string, unknown>;
  thumb_b64?: string;
  previewFull?: string;
}

export interface DocumentPatch {
  title?: string;
  type?: string;
  client?: string;
  tags?: string[];
  meta?: DocumentMeta;
  thumbs?: Partial<DocumentThumbs>;
  /** The storage place the document is filed in; null takes it out of any. */
  storagePlaceId?: string | null;
}

export interface DmsSettings {
  allowedExts: string[];
  maxSizeMb: number;
}

/** The previews made in the page before an upload: a small data-URL thumb and JPEG blobs by width. */
export interface PreviewSet {
  thumb_b64: string | null;
  blobs: Partial<Record<PreviewSize, Blob>>;
}

export interface PreviewMaker {
  generatePreviews(file: File): Promise<PreviewSet>;
  enginePreviewsFromDataUrl(dataUrl: string): Promise<PreviewSet>;
}
