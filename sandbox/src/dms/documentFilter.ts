export interface DocumentQuery {
  rangeDays: number | null;
  search: string;
  docType: string;
  tagId: string;
  clientId: string;
}

export interface FilterableDocument {
  title: string;
  doc_type: string;
  client_id: string | null;
  tag_ids: string[];
  created_at: string;
  client_name: string | null;
  ref: string;
}

const DAY_MS = 86_400_000;
const RANGES: Record<string, number | null> = { "6m": 183, "1y": 365, all: null };

// Absent or empty parameters do not filter; an unknown range is an error.
export function readDocumentQuery(params: URLSearchParams): DocumentQuery | string {
  const range = params.get("range") || "all";
  if (!(range in RANGES)) return `range must be one of ${Object.keys(RANGES).join(", ")}`;
  return {
    rangeDays: RANGES[range] ?? null,
    search: (params.get("search") ?? "").trim().toLowerCase(),
    docType: params.get("doc_type") ?? "",
    tagId: params.get("tag_id") ?? "",
    clientId: params.get("client_id") ?? "",
  };
}

export function matchesQuery(doc: FilterableDocument, q: DocumentQuery, now: number): boolean {
  if (q.rangeDays !== null && Date.parse(doc.created_at) < now - q.rangeDays * DAY_MS) return false;
  if (q.docType && doc.doc_type !== q.docType) return false;
  if (q.tagId && !doc.tag_ids.includes(q.tagId)) return false;
  if (q.clientId && doc.client_id !== q.clientId) return false;
  if (q.search) {
    const haystack = [doc.title, doc.client_name ?? "", doc.ref].map((s) => s.toLowerCase());
    if (!haystack.some((s) => s.includes(q.search))) return false;
  }
  return true;
}
