// Raw document bytes from the ERP server. Requests go only to the built-in server address, with
// the session's current token.
import { API_BASE_URL } from "../../shell/api/apiBase";

export type RawSize = "full" | "lg";

/** The server has no such bytes: the document is gone, or only the file or preview asked for is. */
export class RawNotFound extends Error {}

const documentUrl = (companyId: string, docId: string) => `${API_BASE_URL}/companies/${encodeURIComponent(companyId)}/dms/documents/${encodeURIComponent(docId)}`;

export function rawUrl(companyId: string, docId: string, size: RawSize): string {
  return `${documentUrl(companyId, docId)}/raw?size=${size}`;
}

export async function fetchRaw(companyId: string, docId: string, size: RawSize, token: string, signal?: AbortSignal): Promise<Blob> {
  const response = await fetch(rawUrl(companyId, docId, size), { headers: { Authorization: `Bearer ${token}` }, signal });
  if (response.status === 404) throw new RawNotFound(`HTTP ${response.status}`);
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  return response.blob();
}

/** Whether the server still holds the document itself: only its own 404 says it was deleted. */
export async function documentExists(companyId: string, docId: string, token: string, signal?: AbortSignal): Promise<boolean> {
  const response = await fetch(documentUrl(companyId, docId), { headers: { Authorization: `Bearer ${token}` }, signal });
  return response.status !== 404;
}
