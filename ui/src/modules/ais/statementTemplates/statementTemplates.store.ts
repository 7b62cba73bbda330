// The company's statement templates on the server. Values belong to the company they were read
// for: a company change shows none of the previous company's, and late answers are dropped.
import { isId, isString, listOf, optional, readAnswer, readList, record, type Check } from "../../../kit/answerShape";
import { apiFetch, readAgainAfter } from "../../../shell/api";
import { currentCompanyIdAtom } from "../../../shell/session";
import { atom, type Getter } from "../../../shell/state/jotai";
import { errorText, requestCounter } from "../stores/requests";
import type { StatementTemplate, StatementTemplateRow } from "./templateTypes";

const path = (companyId: string, ...rest: string[]) =>
  [`/companies/${encodeURIComponent(companyId)}/statement-templates`, ...rest.map(encodeURIComponent)].join("/");
const json = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

const isTemplate: Check<StatementTemplate> = record<StatementTemplate>({
  id: isId,
  name: isString,
  report_type: isString,
  rows: optional(listOf(record<StatementTemplateRow>({ label: isString, formula: optional(isString) }))),
});

export const statementTemplatesApi = {
  list: async (companyId: string, reportType?: string, signal?: AbortSignal): Promise<StatementTemplate[]> =>
    readList(await apiFetch<unknown>(`${path(companyId)}${reportType ? `?report_type=${encodeURIComponent(reportType)}` : ""}`, { signal }), isTemplate, "statement templates"),
  get: async (companyId: string, id: string, signal?: AbortSignal): Promise<StatementTemplate> =>
    readAnswer(await apiFetch<unknown>(path(companyId, id), { signal }), isTemplate, "statement template"),
  create: async (companyId: string, body: { name: string; report_type: string; rows: StatementTemplateRow[] }): Promise<StatementTemplate> =>
    readAnswer(await apiFetch<unknown>(path(companyId), json("POST", { ...body, company_id: companyId })), isTemplate, "statement template"),
  update: (companyId: string, id: string, body: { name?: string; report_type?: string }) => apiFetch<unknown>(path(companyId, id), json("PUT", body)),
  replaceRows: (companyId: string, id: string, rows: StatementTemplateRow[]) => apiFetch<unknown>(path(companyId, id, "rows"), json("PUT", rows)),
  delete: (companyId: string, id: string) => apiFetch<unknown>(path(companyId, id), { method: "DELETE" }),
};

interface Held {
  companyId: string | null;
  list: StatementTemplate[];
  current: StatementTemplate | null;
  /** Why the last list load failed; the list held before stays. */
  listError: string | null;
}
const heldAtom = atom<Held>({ companyId: null, list: [], current: null, listError: null });
const loadingCount = atom(0);
const listLoads = requestCounter();
const templateLoads = requestCounter();

function held(get: Getter): Held {
  const h = get(heldAtom);
  const companyId = get(currentCompanyIdAtom);
  return h.companyId === companyId ? h : { companyId, list: [], current: null, listError: null };
}

export const statementTemplatesAtom = atom((get) => held(get).list);
export const currentStatementTemplateAtom = atom((get) => held(get).current);
export const statementTemplatesLoadingAtom = atom((get) => get(loadingCount) > 0);
export const statementTemplatesErrorAtom = atom((get) => held(get).listError);

const live = (get: Getter, companyId: string) => get(currentCompanyIdAtom) === companyId;

export const loadStatementTemplatesAtom = atom(null, async (get, set, { companyId }: { companyId: string }) => {
  const ticket = listLoads.begin(companyId);
  set(loadingCount, (n) => n + 1);
  if (live(get, companyId)) set(heldAtom, { ...held(get), companyId, listError: null });
  try {
    const list = await statementTemplatesApi.list(companyId, undefined, ticket.signal);
    if (listLoads.isNewest(get, ticket)) set(heldAtom, { ...held(get), companyId, list });
  } catch (err) {
    console.error(err);
    if (listLoads.isNewest(get, ticket)) set(heldAtom, { ...held(get), companyId, listError: errorText(err, "Failed to load the statement templates") });
  } finally {
    set(loadingCount, (n) => n - 1);
  }
});

export const loadStatementTemplateAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  const ticket = templateLoads.begin(companyId);
  set(loadingCount, (n) => n + 1);
  try {
    const current = await statementTemplatesApi.get(companyId, id, ticket.signal);
    if (templateLoads.isNewest(get, ticket)) set(heldAtom, { ...held(get), companyId, current });
  } catch (err) {
    console.error(err);
  } finally {
    set(loadingCount, (n) => n - 1);
  }
});

const reduceRow = ({ label, formula, color, is_total, indent_level, sort_order }: StatementTemplateRow): StatementTemplateRow => ({
  label,
  formula,
  color,
  is_total,
  indent_level,
  sort_order,
});

export const createStatementTemplateAtom = atom(
  null,
  async (get, set, { companyId, payload }: { companyId: string; payload: { name: string; report_type: string; rows: StatementTemplateRow[] } }) => {
    set(loadingCount, (n) => n + 1);
    try {
      const created = await readAgainAfter(
        () => statementTemplatesApi.create(companyId, { name: payload.name, report_type: payload.report_type, rows: payload.rows.map(reduceRow) }),
        () => set(loadStatementTemplatesAtom, { companyId }),
      );
      if (live(get, companyId)) set(heldAtom, { ...held(get), companyId, list: [created, ...held(get).list] });
      return created;
    } catch (err) {
      console.error(err);
      throw err;
    } finally {
      set(loadingCount, (n) => n - 1);
    }
  },
);

export const updateStatementTemplateAtom = atom(
  null,
  async (get, set, { companyId, id, payload }: { companyId: string; id: string; payload: { name?: string; report_type?: string } }) => {
    try {
      await readAgainAfter(() => statementTemplatesApi.update(companyId, id, payload), () => set(loadStatementTemplatesAtom, { companyId }));
    } catch (err) {
      console.error(err);
      throw err;
    }
    if (!live(get, companyId)) return;
    const h = held(get);
    set(heldAtom, {
      ...h,
      companyId,
      list: h.list.map((t) => (t.id === id ? { ...t, name: payload.name ?? t.name, report_type: payload.report_type ?? t.report_type } : t)),
    });
  },
);

export const replaceStatementTemplateRowsAtom = atom(
  null,
  async (_get, _set, { companyId, id, rows }: { companyId: string; id: string; rows: StatementTemplateRow[] }) => {
    try {
      return await statementTemplatesApi.replaceRows(companyId, id, rows);
    } catch (err) {
      console.error(err);
      throw err;
    }
  },
);

/** Deletes the template; a failure reaches the caller and leaves the list as it was. */
export const deleteStatementTemplateAtom = atom(null, async (get, set, { companyId, id }: { companyId: string; id: string }) => {
  await readAgainAfter(() => statementTemplatesApi.delete(companyId, id), () => set(loadStatementTemplatesAtom, { companyId }));
  if (!live(get, companyId)) return;
  const h = held(get);
  set(heldAtom, { ...h, companyId, list: h.list.filter((t) => t.id !== id), current: h.current?.id === id ? null : h.current });
});
