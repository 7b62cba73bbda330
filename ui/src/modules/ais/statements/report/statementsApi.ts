// REST calls of generated statements. A statement answered is checked for its shape, so a
// wrong one is a failure and never a blank report in the list.
import { isId, isNumber, isRecord, isString, listOf, optional, readAnswer, record, type Check } from "../../../../kit/answerShape";
import { apiFetch } from "../../../../shell/api";
import type { Statement } from "./statementTypes";

const isBilanData = record({ actif: listOf(isRecord), passif: listOf(isRecord) });
const isBase = record<Statement>({ id: isId, report_type: isString, fiscal_year: isNumber, month: optional(isNumber), generated_at: isString });

export const isStatement: Check<Statement> = (value): value is Statement =>
  isBase(value) && (value.report_type === "BILAN" ? isBilanData(value.data) : listOf(isRecord)(value.data));

const readStatement = (answer: unknown) => {
  const statement = readAnswer(answer, isStatement, "statement");
  return { ...statement, id: String(statement.id) };
};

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
  get: async (companyId: string, id: string): Promise<Statement> => readStatement(await apiFetch<unknown>(path(companyId, id))),
};

/** The body in the server's order: type, year, then the month for a G50 only. */
export function generatePayload(type: string, year: number, month: number): GeneratePayload {
  return type === "G50" ? { report_type: type, fiscal_year: year, month } : { report_type: type, fiscal_year: year };
}
