// The journal's REST calls, under the company's path.
import { apiFetch } from "../../../shell/api";
import type { Entry, EntryPayload, PagedEntries } from "./types";

/** List parameters, sent in the order given. */
export type EntryListParams = Record<string, string | number>;

const entriesPath = (companyId: string) => `/companies/${encodeURIComponent(companyId)}/entries`;
const entryPath = (companyId: string, id: string | number) => `${entriesPath(companyId)}/${encodeURIComponent(String(id))}`;

export function listQuery(params: EntryListParams): string {
  return new URLSearchParams(Object.entries(params).map(([key, value]) => [key, String(value)])).toString();
}

export const entriesApi = {
  list: (companyId: string, params: EntryListParams) =>
    apiFetch<PagedEntries>(`${entriesPath(companyId)}?${listQuery(params)}`),
  create: (companyId: string, payload: EntryPayload) =>
    apiFetch<unknown>(entriesPath(companyId), { method: "POST", body: JSON.stringify(payload) }),
  remove: (companyId: string, id: string | number) => apiFetch<unknown>(entryPath(companyId, id), { method: "DELETE" }),
  get: (companyId: string, id: string | number) => apiFetch<Entry>(entryPath(companyId, id)),
  validate: (companyId: string, id: string | number) =>
    apiFetch<Entry>(`${entryPath(companyId, id)}/validate`, { method: "POST" }),
  reverse: (companyId: string, id: string | number, body: Record<string, unknown> = {}) =>
    apiFetch<Entry>(`${entryPath(companyId, id)}/reverse`, { method: "POST", body: JSON.stringify(body) }),
};
