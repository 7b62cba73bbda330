// Raw document bytes from the ERP server. Requests go only to the built-in server address, with
// the session's current token.
import { API_BASE_URL } from "../../shell/api/apiBase";

export type RawSize = "full" | "lg";

export function rawUrl(companyId: string, docId: string, size: RawSize): string {
  return `${API_BASE_URL}/companies/${encodeURIComponent(companyId)}/dms/documents/${encodeURIComponent(docId)}/raw?size=${size}`;
}

export async function fetchRaw(companyId: string, docId: string, size: RawSize, token: string, signal?: AbortSignal): Promise<Blob> {
  const response = await fetch(rawUrl(companyId, docId, size), { headers: { Authorization: `Bearer ${token}` }, signal });
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  return response.blob();
}
