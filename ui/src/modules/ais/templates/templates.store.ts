// The company's entry templates and variables. Loads keep only their newest answer for the
// company still current; writes let a failure reach their caller and then change no list.
import { isId, isString, listOf, optional, readAnswer, readList, record } from "../../../kit/answerShape";
import { apiFetch, readAgainAfter } from "../../../shell/api";
import { atom } from "../../../shell/state/jotai";
import { errorText, invalidateBookRequests, isLive, liveTicket, requestCounter } from "../stores/requests";
import type { EntryTemplate, TemplateLine, TemplateVariable } from "./types";

const base = (companyId: string) => `/companies/${encodeURIComponent(companyId)}`;

const text = optional(isString);
const isTemplate = record<EntryTemplate>({
  id: optional(isId),
  name: isString,
  description: text,
  icon: text,
  template_type: text,
  lines: listOf(record<TemplateLine>({ account_num: isString, side: isString, expr: text, label_override: text })),
});
const isVariable = record<TemplateVariable>({ name: isString, description: text });

export const templatesApi = {
  list: async (companyId: string, signal?: AbortSignal): Promise<EntryTemplate[]> =>
    readList(await apiFetch<unknown>(`${base(companyId)}/templates`, { signal }), isTemplate, "templates"),
  create: async (companyId: string, payload: EntryTemplate): Promise<EntryTemplate> =>
    readAnswer(await apiFetch<unknown>(`${base(companyId)}/templates`, { method: "POST", body: JSON.stringify(payload) }), isTemplate, "template"),
  update: async (companyId: string, id: string, payload: EntryTemplate): Promise<EntryTemplate> =>
    readAnswer(await apiFetch<unknown>(`${base(companyId)}/templates/${encodeURIComponent(id)}`, { method: "PATCH", body: JSON.stringify(payload) }), isTemplate, "template"),
  remove: (companyId: string, id: string) => apiFetch<unknown>(`${base(companyId)}/templates/${encodeURIComponent(id)}`, { method: "DELETE" }),
};

export const variablesApi = {
  list: async (companyId: string, signal?: AbortSignal): Promise<TemplateVariable[]> =>
    readList(await apiFetch<unknown>(`${base(companyId)}/variables`, { signal }), isVariable, "variables"),
  /** Stores the variables given, each under its name; the others are left as the server holds them. */
  bulk: async (companyId: string, variables: TemplateVariable[]): Promise<TemplateVariable[]> =>
    readList(await apiFetch<unknown>(`${base(companyId)}/variables/bulk`, { method: "POST", body: JSON.stringify({ variables }) }), isVariable, "variables"),
  create: (companyId: string, variable: TemplateVariable) =>
    apiFetch<TemplateVariable>(`${base(companyId)}/variables`, { method: "POST", body: JSON.stringify(variable) }),
  update: (companyId: string, name: string, variable: Partial<TemplateVariable>) =>
    apiFetch<TemplateVariable>(`${base(companyId)}/variables/${encodeURIComponent(name)}`, { method: "PATCH", body: JSON.stringify(variable) }),
  remove: (companyId: string, name: string) => apiFetch<unknown>(`${base(companyId)}/variables/${encodeURIComponent(name)}`, { method: "DELETE" }),
};

export const templatesAtom = atom<EntryTemplate[]>([]);
export const templatesLoadingAtom = atom(false);
/** Why the last templates load failed; the list held before stays. */
export const templatesErrorAtom = atom<string | null>(null);
export const variablesAtom = atom<TemplateVariable[]>([]);
export const variablesLoadingAtom = atom(false);

const templateLoads = requestCounter();
const variableLoads = requestCounter();

export const loadTemplatesAtom = atom(null, async (get, set, companyId: string) => {
  const ticket = templateLoads.begin(companyId);
  set(templatesLoadingAtom, true);
  set(templatesErrorAtom, null);
  try {
    const list = await templatesApi.list(companyId, ticket.signal);
    if (templateLoads.isNewest(get, ticket)) set(templatesAtom, list);
  } catch (err) {
    console.error("Failed to load templates", err);
    if (templateLoads.isNewest(get, ticket)) set(templatesErrorAtom, errorText(err, "Failed to load templates"));
  } finally {
    if (templateLoads.endsBusy(get, ticket)) set(templatesLoadingAtom, false);
  }
});

export const createTemplateAtom = atom(null, async (get, set, { companyId, payload }: { companyId: string; payload: EntryTemplate }) => {
  const ticket = liveTicket(companyId);
  const created = await readAgainAfter(() => templatesApi.create(companyId, payload), () => set(loadTemplatesAtom, companyId));
  if (isLive(get, ticket)) set(templatesAtom, [...get(templatesAtom), created]);
  return created;
});

export const updateTemplateAtom = atom(
  null,
  async (get, set, { companyId, id, payload }: { companyId: string; id: string; payload: EntryTemplate }) => {
    const ticket = liveTicket(companyId);
    const updated = await readAgainAfter(() => templatesApi.update(companyId, id, payload), () => set(loadTemplatesAtom, companyId));
    if (isLive(get, ticket)) set(templatesAtom, get(templatesAtom).map((t) => (String(t.id) === id ? updated : t)));
    return updated;
  },
);

export const deleteTemplateAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  const ticket = liveTicket(companyId);
  await readAgainAfter(() => templatesApi.remove(companyId, id), () => set(loadTemplatesAtom, companyId));
  if (isLive(get, ticket)) set(templatesAtom, get(templatesAtom).filter((t) => String(t.id) !== id));
});

export const loadVariablesAtom = atom(null, async (get, set, companyId: string) => {
  const ticket = variableLoads.begin(companyId);
  set(variablesLoadingAtom, true);
  try {
    const list = await variablesApi.list(companyId, ticket.signal);
    if (variableLoads.isNewest(get, ticket)) set(variablesAtom, list);
  } catch (err) {
    console.error("Failed to load variables", err);
  } finally {
    if (variableLoads.endsBusy(get, ticket)) set(variablesLoadingAtom, false);
  }
});

export const saveVariablesAtom = atom(
  null,
  async (_get, set, { companyId, variables }: { companyId: string; variables: TemplateVariable[] }) => {
    const list = () => set(loadVariablesAtom, companyId);
    await readAgainAfter(() => variablesApi.bulk(companyId, variables), list);
    await list();
  },
);

export const resetTemplatesStateAtom = atom(null, (_get, set) => {
  invalidateBookRequests();
  set(templatesAtom, []);
  set(templatesLoadingAtom, false);
  set(templatesErrorAtom, null);
  set(variablesAtom, []);
  set(variablesLoadingAtom, false);
});
