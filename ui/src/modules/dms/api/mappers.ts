// Server records → the records the pages show. A list answer that is not a JSON array fails.
import { API_BASE_URL } from "../../../shell/api";
import { DEFAULT_TAG_COLOR } from "../lib/constants";
import { dayPart } from "../../../kit/dates";
import { formatFileSize } from "../lib/fileSize";
import type {
  AccessProfile,
  ArchivePlace,
  CustomField,
  DmsClient,
  DmsDocument,
  DmsRole,
  DmsTag,
  DmsUser,
  DocumentCounts,
  DocumentMeta,
  DocumentNote,
  DocumentThumbs,
  PreviewSize,
  PreviewUrls,
  StorageSpace,
} from "../state/types";
import { requireCompanyId, segment } from "./transport";

type Json = Record<string, unknown>;

export interface ServerDocument {
  id: string;
  client_id?: string | null;
  title?: string;
  doc_type?: string;
  created_at?: string;
  size_bytes?: number | null;
  tags?: { name?: string }[];
  thumb_b64?: string | null;
  uploaded_by?: string | null;
  mime_type?: string | null;
  preview_keys?: Record<string, unknown> | null;
  custom_fields?: Record<string, unknown> | null;
  texts?: { ocr_text?: string | null }[];
  access?: { id: string; user_id?: string | null; role_id?: string | null; permission?: string }[];
  notes?: { id: string; note?: string; user_id?: string; created_at?: string }[];
  archived_at?: string | null;
  storage_place_id?: string | null;
}

export type ServerNote = NonNullable<ServerDocument["notes"]>[number];

export function mapNote(note: ServerNote): DocumentNote {
  return { id: text(note.id), text: text(note.note), author: text(note.user_id), date: text(note.created_at) };
}

export interface ServerPlace {
  id: string;
  parent_id?: string | null;
  name?: string | null;
  kind?: string | null;
  location_detail?: string | null;
  icon?: string | null;
  color?: string | null;
}

/** A list answer, whatever its rows hold. */
export function asValues(answer: unknown, what: string): unknown[] {
  if (!Array.isArray(answer)) throw new Error(`Unexpected answer for ${what}: not a list`);
  return answer;
}

/** A list answer of records; a row that is not an object fails the read rather than a mapper. */
export function asList<T>(answer: unknown, what: string): T[] {
  const rows = asValues(answer, what);
  if (rows.some((row) => typeof row !== "object" || row === null || Array.isArray(row))) {
    throw new Error(`Unexpected answer for ${what}: a row is not an object`);
  }
  return rows as T[];
}

const text = (value: unknown): string => (typeof value === "string" ? value : value === null || value === undefined ? "" : String(value));

/** A custom field's value as text: text as is, null or absent as "", anything else in text form. */
export function fieldText(fields: Record<string, unknown> | null | undefined, key: string): string {
  const value = fields?.[key];
  if (typeof value === "string") return value;
  if (value === null || value === undefined) return "";
  return typeof value === "object" ? JSON.stringify(value) : String(value);
}

export function buildThumbs(blur: string | null | undefined, preview?: string | null): DocumentThumbs {
  const base = blur || "";
  const picture = preview || base;
  return { blur: base, thumb_sm: base || picture, thumb_md: picture, thumb_lg: picture, thumb_xl: picture, original: picture };
}

const PREVIEW_SIZES: readonly PreviewSize[] = ["sm", "md", "lg", "xl"];

export function rawAddress(id: string, size: string): string {
  const root = new URL(API_BASE_URL).pathname.replace(/\/+$/, "");
  return `${root}/companies/${segment(requireCompanyId())}/dms/documents/${segment(id)}/raw?size=${size}`;
}

export function buildPreviewUrls(id: string, previewKeys: Record<string, unknown> | null | undefined): PreviewUrls {
  const urls: PreviewUrls = { full: rawAddress(id, "full"), sm: null, md: null, lg: null, xl: null };
  for (const size of PREVIEW_SIZES) if (typeof previewKeys?.[size] === "string") urls[size] = rawAddress(id, size);
  return urls;
}

const emptyMeta = (): DocumentMeta => ({ ref: "", currency: "", amount: "", vat: "—", archivePlaces: [] });

export function mapServerDocument(row: ServerDocument): DmsDocument {
  const day = dayPart(row.created_at);
  const doc: DmsDocument = {
    id: text(row.id),
    client: text(row.client_id),
    title: text(row.title),
    type: text(row.doc_type),
    date: day,
    dateCreated: day,
    size: formatFileSize(row.size_bytes),
    pages: 1,
    tags: (row.tags ?? []).map((tag) => text(tag?.name)),
    sharedUsers: [],
    sharedRoles: [],
    thumbs: buildThumbs(row.thumb_b64),
    meta: emptyMeta(),
    uploadedBy: text(row.uploaded_by),
    uploadedAt: text(row.created_at),
    thumb_b64: row.thumb_b64 ?? null,
    urls: buildPreviewUrls(text(row.id), row.preview_keys),
  };
  if (row.mime_type) doc.mimeType = row.mime_type;
  if (typeof row.size_bytes === "number" && Number.isSafeInteger(row.size_bytes) && row.size_bytes >= 0) doc.sizeBytes = row.size_bytes;
  if (row.storage_place_id) doc.storagePlaceId = text(row.storage_place_id);
  return doc;
}

function distinct(values: (string | null | undefined)[]): string[] {
  return [...new Set(values.filter((value): value is string => typeof value === "string" && value !== ""))];
}

/** The figures a full record shows, read from its custom fields. */
export function documentMeta(fields: Record<string, unknown>): DocumentMeta {
  return {
    ref: fieldText(fields, "ref"),
    currency: fieldText(fields, "currency"),
    amount: fieldText(fields, "amount"),
    vat: fieldText(fields, "vat") || "—",
    archivePlaces: [],
    extras: { ...fields },
  };
}

export function mapFullDocument(row: ServerDocument, previewUrl?: string | null): DmsDocument {
  const base = mapServerDocument(row);
  const fields = row.custom_fields ?? {};
  const access = row.access ?? [];
  const pages = Number(fieldText(fields, "pages"));
  return {
    ...base,
    date: fieldText(fields, "date") || base.dateCreated,
    pages: Number.isFinite(pages) && pages !== 0 ? pages : 1,
    sharedUsers: distinct(access.map((entry) => entry.user_id)),
    sharedRoles: distinct(access.map((entry) => entry.role_id)),
    thumbs: buildThumbs(row.thumb_b64, previewUrl),
    meta: documentMeta(fields),
    ocrText: (row.texts ?? []).map((entry) => text(entry?.ocr_text)).join("\n\n"),
    notes: (row.notes ?? []).map(mapNote),
    permissions: access.map((entry) => ({
      id: text(entry.id),
      type: entry.user_id ? "user" : "role",
      targetId: text(entry.user_id || entry.role_id),
      permissions: [text(entry.permission)],
    })),
    archived: Boolean(row.archived_at),
  };
}

/** A count the server sent: a whole number from 0 up, else nothing. */
export function serverCount(value: unknown): number | undefined {
  return typeof value === "number" && Number.isInteger(value) && value >= 0 ? value : undefined;
}

function withDocumentCount<T extends object>(record: T, row: Json): T & { documentCount?: number } {
  const documentCount = serverCount(row.document_count);
  return documentCount === undefined ? record : { ...record, documentCount };
}

export function mapClient(row: Json): DmsClient {
  const address = text(row.address);
  const parts = address
    .split(",")
    .map((part) => part.trim())
    .filter(Boolean);
  return withDocumentCount({ id: text(row.id), name: text(row.name), ref: text(row.notes), city: parts[parts.length - 1] ?? "", address }, row);
}

/** Counts per key; a key whose count is not a whole number from 0 up is left out, so it shows as unknown. */
function countsByKey(value: unknown): Record<string, number> {
  const counts: Record<string, number> = {};
  if (typeof value !== "object" || value === null || Array.isArray(value)) return counts;
  for (const [key, count] of Object.entries(value)) {
    const known = serverCount(count);
    if (known !== undefined) counts[key] = known;
  }
  return counts;
}

export function mapDocumentCounts(answer: unknown): DocumentCounts {
  const row: Json = typeof answer === "object" && answer !== null && !Array.isArray(answer) ? (answer as Json) : {};
  return {
    total: serverCount(row.total) ?? null,
    groups: { day: countsByKey(row.by_day), month: countsByKey(row.by_month), year: countsByKey(row.by_year) },
  };
}

export function mapTag(row: Json): DmsTag {
  return withDocumentCount({ id: text(row.id), name: text(row.name), color: typeof row.color === "string" ? row.color : null }, row);
}

export function mapCustomField(row: Json): CustomField {
  const raw = row.options;
  const values = Array.isArray(raw) ? raw : raw && typeof raw === "object" ? (raw as Json).values : undefined;
  const field: CustomField = {
    id: text(row.id),
    key: text(row.key),
    name: text(row.label),
    type: text(row.field_type),
    required: Boolean(row.required),
  };
  if (Array.isArray(values)) field.options = values.map(text);
  return field;
}

export function mapAccessProfile(row: Json): AccessProfile {
  const profile: AccessProfile = {
    id: text(row.id),
    name: text(row.name),
    color: text(row.color) || DEFAULT_TAG_COLOR,
    permissions: Array.isArray(row.permissions) ? row.permissions.map(text) : [],
  };
  if (text(row.description)) profile.description = text(row.description);
  return profile;
}

const PLACE_KINDS = ["physical", "digital", "cloud"];

export function mapArchivePlace(row: ServerPlace): ArchivePlace {
  return { id: text(row.id), type: text(row.kind), label: text(row.name), location_detail: text(row.location_detail) };
}

export function mapArchivePlaces(rows: ServerPlace[]): ArchivePlace[] {
  return rows.filter((row) => PLACE_KINDS.includes(text(row.kind))).map(mapArchivePlace);
}

/** Three levels: spaces, their rooms, the rooms' folders; deeper or orphaned places are left out. */
export function buildStorageTree(rows: ServerPlace[]): StorageSpace[] {
  const childrenOf = (parentId: string) => rows.filter((row) => text(row.parent_id) === parentId);
  return rows
    .filter((row) => row.parent_id === null || row.parent_id === undefined || row.parent_id === "")
    .map((space) => ({
      id: text(space.id),
      name: text(space.name),
      icon: text(space.icon) || "📁",
      color: text(space.color) || DEFAULT_TAG_COLOR,
      rooms: childrenOf(text(space.id)).map((room) => ({
        id: text(room.id),
        name: text(room.name),
        icon: text(room.icon) || "🚪",
        color: text(room.color),
        folders: childrenOf(text(room.id)).map((folder) => ({
          id: text(folder.id),
          name: text(folder.name),
          icon: text(folder.icon) || "📂",
          color: text(folder.color),
        })),
      })),
    }));
}

export function mapUser(row: Json): DmsUser {
  return { id: text(row.user_id), name: text(row.username) || text(row.email), email: text(row.email), role: text(row.role_name) };
}

export function mapRole(row: Json): DmsRole {
  return { id: text(row.id), name: text(row.name), permissions: Array.isArray(row.permissions) ? row.permissions.map(text) : [] };
}
