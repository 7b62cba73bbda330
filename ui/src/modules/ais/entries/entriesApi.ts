// The journal's REST calls, under the company's path. What the journal reads is checked for its
// shape here, so an answer of another shape is a failed load.
import { isId, isNumber, isString, listOf, optional, readAnswer, record, type Check } from "../../../kit/answerShape";
import { isServerAmount as amount, withServerAmounts } from "../../../kit/money";
import { apiFetch } from "../../../shell/api";
import type { Entry, EntryLine, EntryPayload, PagedEntries } from "./types";

const text = optional(isString);
const isLine = record<EntryLine>({ account_num: isString, account_name: text, tier_name: text, label: text, debit: amount, credit: amount });
export const isEntry: Check<Entry> = record<Entry>({
  id: isId,
  date: isString,
  label: text,
  ref_code: text,
  entry_type: text,
  lines: listOf(isLine),
  dms_refs: optional(listOf(record({ id: isId }))),
  total_debit: amount,
  total_credit: amount,
});
const isPage = record<PagedEntries>({ data: listOf(isEntry), page: optional(isNumber), limit: optional(isNumber), total: optional(isNumber) });

/** An entry with its amounts read exactly; an amount that cannot be read makes the answer unreadable. */
const entryRead = (entry: Entry): Entry => ({
  ...withServerAmounts(entry, ["total_debit", "total_credit"]),
  lines: entry.lines.map((line) => withServerAmounts(line, ["debit", "credit"])),
});

/** A page of the journal as the screens read it. */
export function readEntryPage(answer: unknown): PagedEntries {
  const page = readAnswer(answer, isPage, "entries");
  return { ...page, data: page.data.map(entryRead) };
}

/** One entry as the screens read it. */
export const readEntry = (answer: unknown): Entry => entryRead(readAnswer(answer, isEntry, "entry"));

/** List parameters, sent in the order given. */
export type EntryListParams = Record<string, string | number>;

const entriesPath = (companyId: string) => `/companies/${encodeURIComponent(companyId)}/entries`;
const entryPath = (companyId: string, id: string | number) => `${entriesPath(companyId)}/${encodeURIComponent(String(id))}`;

export function listQuery(params: EntryListParams): string {
  return new URLSearchParams(Object.entries(params).map(([key, value]) => [key, String(value)])).toString();
}

export const entriesApi = {
  /** `signal`: the read is given up (a newer one began), and stopped. */
  list: async (companyId: string, params: EntryListParams, signal?: AbortSignal): Promise<PagedEntries> =>
    readEntryPage(await apiFetch<unknown>(`${entriesPath(companyId)}?${listQuery(params)}`, { signal })),
  create: (companyId: string, payload: EntryPayload) =>
    apiFetch<unknown>(entriesPath(companyId), { method: "POST", body: JSON.stringify(payload) }),
  remove: (companyId: string, id: string | number) => apiFetch<unknown>(entryPath(companyId, id), { method: "DELETE" }),
  get: async (companyId: string, id: string | number): Promise<Entry> => readEntry(await apiFetch<unknown>(entryPath(companyId, id))),
  validate: (companyId: string, id: string | number) =>
    apiFetch<Entry>(`${entryPath(companyId, id)}/validate`, { method: "POST" }),
  reverse: (companyId: string, id: string | number, body: Record<string, unknown> = {}) =>
    apiFetch<Entry>(`${entryPath(companyId, id)}/reverse`, { method: "POST", body: JSON.stringify(body) }),
};
