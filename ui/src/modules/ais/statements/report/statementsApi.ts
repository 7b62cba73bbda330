// REST calls of generated statements. A statement answered is checked for its shape, so a
// wrong one is a failure and never a blank report in the list.
import { isId, isRecord, isString, listOf, readAnswer, record } from "../../../../kit/answerShape";
import { withServerAmounts } from "../../../../kit/money";
import { apiFetch } from "../../../../shell/api";
import type { BilanSection, Statement } from "./statementTypes";

const path = (companyId: string, id?: string) =>
  `/companies/${encodeURIComponent(companyId)}/statements${id === undefined ? "" : `/${encodeURIComponent(id)}`}`;

export interface GeneratePayload {
  report_type: string;
  fiscal_year: number;
  month?: number;
}

export const statementsApi = {
  generate: async (companyId: string, payload: GeneratePayload): Promise<Statement> =>
    readStatement(await apiFetch<unknown>(path(companyId), { method: "POST", body: JSON.stringify(payload) })),
  delete: (companyId: string, id: string) => apiFetch<unknown>(path(companyId, id), { method: "DELETE" }),
  get: async (companyId: string, id: string, signal?: AbortSignal): Promise<Statement> =>
    readStatement(await apiFetch<unknown>(path(companyId, id), { signal })),
};

const isSections = listOf(record<BilanSection<object>>({ rows: listOf(isRecord) }));
const isStatement = (value: unknown): value is Statement => {
  if (!record<Statement>({ id: isId, report_type: isString })(value)) return false;
  const data: unknown = value.data;
  if (value.report_type === "BILAN") return record<{ actif: unknown; passif: unknown }>({ actif: isSections, passif: isSections })(data);
  if (value.report_type === "TCR") return isSections(data);
  return value.report_type === "G50" && listOf(isRecord)(data);
};

/** A generated statement with its figures read exactly; a figure that cannot be read makes the answer unreadable. */
export function readStatement(answer: unknown): Statement {
  const read = readAnswer(answer, isStatement, "statement");
  const statement = { ...read, id: String(read.id) };
  switch (statement.report_type) {
    case "G50":
      return { ...statement, data: statement.data.map((row) => withServerAmounts(row, ["debit", "credit"])) };
    case "TCR":
      return { ...statement, data: statement.data.map((section) => ({ ...section, rows: section.rows.map((row) => withServerAmounts(row, ["montant_n", "montant_n1"])) })) };
    case "BILAN":
      return {
        ...statement,
        data: {
          actif: statement.data.actif.map((section) => ({ ...section, rows: section.rows.map((row) => withServerAmounts(row, ["brut", "amort", "net", "net_n1"])) })),
          passif: statement.data.passif.map((section) => ({ ...section, rows: section.rows.map((row) => withServerAmounts(row, ["net", "net_n1"])) })),
        },
      };
  }
}

/** The body in the server's order: type, year, then the month for a G50 only. */
export function generatePayload(type: string, year: number, month: number): GeneratePayload {
  return type === "G50" ? { report_type: type, fiscal_year: year, month } : { report_type: type, fiscal_year: year };
}
