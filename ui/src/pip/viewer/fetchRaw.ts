// Raw document bytes from the ERP server, held to the client's bounds for a document read.
// Requests go only to the built-in server address, with the session's current token.
import { API_BASE_URL } from "../../shell/api/apiBase";
import { boundedRequest } from "../../shell/api/boundedRequest";
import { readRaw } from "../../shell/api/rawRead";
import { MAX_ANSWER_BYTES, REQUEST_TIMEOUT_MS } from "../../shell/api/requestBounds";

export type RawSize = "full" | "lg";

/** The server has no such bytes: the document is gone, or only the file or preview asked for is. */
export class RawNotFound extends Error {}

const documentUrl = (companyId: string, docId: string) => `${API_BASE_URL}/companies/${encodeURIComponent(companyId)}/dms/documents/${encodeURIComponent(docId)}`;

export function rawUrl(companyId: string, docId: string, size: RawSize): string {
  return `${documentUrl(companyId, docId)}/raw?size=${size}`;
}

export async function fetchRaw(companyId: string, docId: string, size: RawSize, token: string, signal?: AbortSignal): Promise<Blob> {
  const { ok, status, blob } = await readRaw(rawUrl(companyId, docId, size), { headers: { Authorization: `Bearer ${token}` }, signal });
  if (status === 404) throw new RawNotFound(`HTTP ${status}`);
  if (!ok) throw new Error(`HTTP ${status}`);
  return blob;
}

/** What the server says of a document: gone (its own 404), or there with a mark of its file, null when it says none. */
export type DocumentFile = { readonly exists: false } | { readonly exists: true; readonly mark: string | null };

/** The file's mark: another file (a new version, one restored) makes another mark. */
function fileMark(body: string): string | null {
  try {
    const record: unknown = JSON.parse(body);
    if (typeof record !== "object" || record === null) return null;
    const { file_key: key, size_bytes: size, mime_type: mime } = record as Record<string, unknown>;
    return key === undefined && size === undefined ? null : JSON.stringify([key ?? null, size ?? null, mime ?? null]);
  } catch {
    return null;
  }
}

/** Whether the server still holds the document itself (only its own 404 says it was deleted), and its file's mark. */
export async function documentFile(companyId: string, docId: string, token: string, signal?: AbortSignal): Promise<DocumentFile> {
  const init = { headers: { Authorization: `Bearer ${token}` } };
  const { response, chunks } = await boundedRequest(documentUrl(companyId, docId), () => Promise.resolve(init), { timeoutMs: REQUEST_TIMEOUT_MS, maxBytes: MAX_ANSWER_BYTES, signal });
  if (response.status === 404) return { exists: false };
  return { exists: true, mark: response.ok ? fileMark(await new Blob(chunks as BlobPart[]).text()) : null };
}
