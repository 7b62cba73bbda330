// The console's own REST client: it signs in on its own and sends its token to the chosen
// server only; document paths lie under the company's "/dms".
import { boundedFetch } from "../../shell/api";

export interface DmsTag {
  id: string;
  name: string;
  color: string;
}
export interface DmsClientRecord {
  id: string;
  name: string;
  email?: string | null;
  phone?: string | null;
}
export interface DmsCompany {
  id: string;
  name: string;
}
export interface DmsDocumentRow {
  id: string;
  title: string;
  doc_type: string;
  client_name?: string | null;
  size_bytes: number;
  created_at: string;
  tags: DmsTag[];
  mime_type?: string | null;
}
export interface DmsDocumentDetail extends DmsDocumentRow {
  custom_fields: Record<string, unknown>;
  file_key: string;
}

export interface UploadForm {
  title: string;
  doc_type: string;
  file: File;
  client_id: string;
  tag_ids: string[];
}

export class DmsHttpError extends Error {}

type Fetch = (url: string, init?: RequestInit) => Promise<Response>;

async function answer<T>(response: Response): Promise<T> {
  if (response.status === 204) return null as T;
  if (!response.ok) throw new DmsHttpError(`HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()) as T;
}

/** Signs in; the answer's token is what the console keeps. */
export async function signIn(root: string, email: string, password: string, fetcher: Fetch = boundedFetch): Promise<string> {
  const response = await fetcher(`${root}/api/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email, password }),
  });
  const body = await answer<{ token?: unknown }>(response);
  if (typeof body?.token !== "string" || body.token === "") throw new DmsHttpError("no token in the answer");
  return body.token;
}

export function createDmsClient(root: string, token: string, fetcher: Fetch = boundedFetch) {
  const send = <T>(path: string, init: RequestInit = {}) => {
    const headers: Record<string, string> = { Authorization: `Bearer ${token}` };
    if (typeof init.body === "string") headers["Content-Type"] = "application/json";
    return fetcher(`${root}${path}`, { ...init, headers }).then((response) => answer<T>(response));
  };
  const json = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });
  const dms = (companyId: string) => `/api/v1/companies/${encodeURIComponent(companyId)}/dms`;

  return {
    companies: () => send<DmsCompany[]>("/api/v1/companies"),
    tags: (companyId: string) => send<DmsTag[]>(`${dms(companyId)}/tags`),
    createTag: (companyId: string, name: string, color: string) =>
      send<DmsTag>(`${dms(companyId)}/tags`, json("POST", { name, color })),
    deleteTag: (companyId: string, id: string) =>
      send<null>(`${dms(companyId)}/tags/${encodeURIComponent(id)}`, { method: "DELETE" }),
    clients: (companyId: string) => send<DmsClientRecord[]>(`${dms(companyId)}/clients`),
    createClient: (companyId: string, client: { name: string; email?: string; phone?: string }) =>
      send<DmsClientRecord>(`${dms(companyId)}/clients`, json("POST", client)),
    documents: (companyId: string, query: string) =>
      send<DmsDocumentRow[]>(`${dms(companyId)}/documents?${query}`),
    upload: (companyId: string, form: UploadForm) => {
      const body = new FormData();
      body.append("title", form.title);
      body.append("doc_type", form.doc_type);
      body.append("file", form.file, form.file.name);
      if (form.client_id) body.append("client_id", form.client_id);
      if (form.tag_ids.length > 0) body.append("tag_ids", JSON.stringify(form.tag_ids));
      return send<unknown>(`${dms(companyId)}/documents`, { method: "POST", body });
    },
    document: (companyId: string, id: string) =>
      send<DmsDocumentDetail>(`${dms(companyId)}/documents/${encodeURIComponent(id)}`),
    deleteDocument: (companyId: string, id: string) =>
      send<null>(`${dms(companyId)}/documents/${encodeURIComponent(id)}`, { method: "DELETE" }),
    downloadUrl: (companyId: string, id: string) =>
      send<{ url?: unknown }>(`${dms(companyId)}/documents/${encodeURIComponent(id)}/download`),
  };
}

export type DmsApi = ReturnType<typeof createDmsClient>;

export const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));
