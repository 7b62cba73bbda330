// The console's rules, free of React: addresses it accepts, the document query, and how sizes
// and MIME types are written.
import { API_BASE_URL } from "../../shell/api";

const LOOPBACK_HOSTS = new Set(["127.0.0.1", "localhost", "[::1]"]);

/** The ERP server's root: the REST base without its version path. */
export const DEFAULT_DMS_BASE = API_BASE_URL.replace(/\/api\/v1$/, "");

export type Checked<T> = { ok: true; value: T } | { ok: false; reason: string };

function isLoopbackHttp(url: URL): boolean {
  return url.protocol === "http:" && LOOPBACK_HOSTS.has(url.hostname);
}

/** The server root the console may send its token to: https, or http on loopback only. */
export function checkServerRoot(text: string): Checked<string> {
  let url: URL;
  try {
    url = new URL(text.trim());
  } catch {
    return { ok: false, reason: "Server address is not a valid URL" };
  }
  if (url.protocol !== "https:" && !isLoopbackHttp(url)) {
    return { ok: false, reason: "Server address must use https (http only on this computer)" };
  }
  return { ok: true, value: `${url.origin}${url.pathname.replace(/\/+$/, "")}` };
}

const DOWNLOAD_SCHEMES = new Set(["https:", "blob:", "data:"]);

/** A download address from the server is fetched only when it is https, http on this computer, blob or data. */
export function checkDownloadUrl(text: unknown): Checked<string> {
  if (typeof text !== "string") return { ok: false, reason: "no download address" };
  try {
    const url = new URL(text);
    if (DOWNLOAD_SCHEMES.has(url.protocol) || isLoopbackHttp(url)) return { ok: true, value: url.href };
  } catch {
    // falls through to the refusal
  }
  return { ok: false, reason: "unsafe download address" };
}

export interface DocumentFilters {
  range: string;
  search: string;
  doc_type: string;
  tag_id: string;
  client_id: string;
}

export const INITIAL_FILTERS: DocumentFilters = { range: "6m", search: "", doc_type: "", tag_id: "", client_id: "" };

/** The query of the document list: the non-empty filters only. */
export function documentsQuery(filters: DocumentFilters): string {
  const params = new URLSearchParams();
  for (const key of ["range", "search", "doc_type", "tag_id", "client_id"] as const) {
    const value = filters[key].trim();
    if (value !== "") params.set(key, value);
  }
  return params.toString();
}

export function formatSize(bytes: number | null | undefined): string {
  if (typeof bytes !== "number" || !Number.isFinite(bytes)) return "—";
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1048576).toFixed(1)} MB`;
}

/** The second part of a MIME type, or "file". */
export function mimeSubtype(mime: string | null | undefined): string {
  const subtype = mime?.split("/")[1];
  return subtype ? subtype : "file";
}

export const DOC_TYPES = ["invoice", "contract", "receipt", "report", "letter", "other"] as const;
