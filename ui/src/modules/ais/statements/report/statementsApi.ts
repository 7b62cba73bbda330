// REST calls of generated statements.
import { apiFetch } from "../../../../shell/api";
import type { Statement } from "./statementTypes";

const path = (companyId: string, id?: string) =>
  `/companies/${encodeURIComponent(companyId)}/statements${id === undefined ? "" : `/${encodeURIComponent(id)}`}`;

export interface GeneratePayload {
  report_type: string;
  fiscal_year: number;
  month?: number;
}

export const statementsApi = {
  generate: (companyId: string, payload: GeneratePayload) =>
    apiFetch<Statement>(path(companyId), { method: "POST", body: JSON.stringify(payload) }),
  delete: (companyId: string, id: string) => apiFetch<unknown>(path(companyId, id), { method: "DELETE" }),
  get: (companyId: string, id: string) => apiFetch<Statement>(path(companyId, id)),
};

/** The body in the server's order: type, year, then the month for a G50 only. */
export function generatePayload(type: string, year: number, month: number): GeneratePayload {
  return type === "G50" ? { report_type: type, fiscal_year: year, month } : { report_type: type, fiscal_year: year };
}
