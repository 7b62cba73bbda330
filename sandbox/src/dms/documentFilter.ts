export interface DocumentQuery {
  rangeDays: number | null;
  search: string;
  docType: string;
  /** Every one of these tags (repeated `tag_id`). */
  tagIds: string[];
  /** Any one of these kinds (repeated `ext`), as `fileExtension` names them. */
  extensions: string[];
  clientId: string;
  archived: boolean;
  limit: number | null;
  offset: number;
}

export interface FilterableDocument {
  title: string;
  doc_type: string;
  client_id: string | null;
  tag_ids: string[];
  created_at: string;
  client_name: string | null;
  ref: string;
  tag_names: string[];
  texts: string[];
  extension: string;
  archived_at: string | null;
}

const DAY_MS = 86_400_000;
const RANGES: Record<string, number | null> = { "6m": 183, "1y": 365, all: null };

function count(params: URLSearchParams, key: string): number | null | string {
  const text = params.get(key);
  if (text === null || text === "") return null;
  const value = Number(text);
  return Number.isInteger(value) && value >= 0 ? value : `${key} must be a whole number`;
}

// Absent or empty parameters do not filter; an unknown range is an error. Archived documents
// show only when asked for, and then only they.
export function readDocumentQuery(params: URLSearchParams): DocumentQuery | string {
  const range = params.get("range") || "all";
  if (!(range in RANGES)) return `range must be one of ${Object.keys(RANGES).join(", ")}`;
  const limit = count(params, "limit");
  const offset = count(params, "offset");
  if (typeof limit === "string") return limit;
  if (typeof offset === "string") return offset;
  return {
    rangeDays: RANGES[range] ?? null,
    search: (params.get("search") ?? "").trim().toLowerCase(),
    docType: params.get("doc_type") ?? "",
    tagIds: params.getAll("tag_id").filter(Boolean),
    extensions: params.getAll("ext").filter(Boolean).map((ext) => ext.toLowerCase()),
    clientId: params.get("client_id") ?? "",
    archived: params.get("archived") === "true",
    limit,
    offset: offset ?? 0,
  };
}

export function matchesQuery(doc: FilterableDocument, q: DocumentQuery, now: number): boolean {
  if ((doc.archived_at !== null) !== q.archived) return false;
  if (q.rangeDays !== null && Date.parse(doc.created_at) < now - q.rangeDays * DAY_MS) return false;
  if (q.docType && doc.doc_type !== q.docType) return false;
  if (!q.tagIds.every((id) => doc.tag_ids.includes(id))) return false;
  if (q.extensions.length > 0 && !q.extensions.includes(doc.extension)) return false;
  if (q.clientId && doc.client_id !== q.clientId) return false;
  if (q.search) {
    const haystack = [doc.title, doc.client_name ?? "", doc.ref, ...doc.tag_names, ...doc.texts].map((s) => s.toLowerCase());
    if (!haystack.some((s) => s.includes(q.search))) return false;
  }
  return true;
}

export function page<T>(rows: T[], q: Pick<DocumentQuery, "limit" | "offset">): T[] {
  return rows.slice(q.offset, q.limit === null ? undefined : q.offset + q.limit);
}
