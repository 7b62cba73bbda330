// Values every report file and the export card derive from a statement and the company.
import type { Company } from "../../../../bridge";
import { safeColour } from "../format/amounts";
import type { Statement } from "./statementTypes";
import { COLOURS } from "../../../../kit/tokens";

export const REPORT_TITLES: Readonly<Record<string, string>> = { BILAN: "Bilan", TCR: "Compte de résultat", G50: "G50" };

export function reportTitle(type: string): string {
  return REPORT_TITLES[type] ?? type;
}

export function reportColour(type: string): string {
  return type === "BILAN" ? COLOURS.indigo600 : type === "TCR" ? COLOURS.success : COLOURS.warning;
}

export type ReportCompany = Pick<Company, "name" | "nif" | "nis" | "rc" | "address" | "wilaya">;

export function companyName(company: ReportCompany | null | undefined): string {
  return company?.name || "Entreprise";
}

export function identifiersText(company: ReportCompany | null | undefined): string {
  if (!company) return "";
  const parts: string[] = [];
  if (company.nif) parts.push(`NIF: ${company.nif}`);
  if (company.nis) parts.push(`NIS: ${company.nis}`);
  if (company.rc) parts.push(`RC: ${company.rc}`);
  return parts.join("  ·  ");
}

export function addressText(company: ReportCompany | null | undefined): string {
  if (!company) return "";
  return [company.address, company.wilaya].filter((p): p is string => !!p).join(", ");
}

// Characters a file name cannot hold on the desktops we save to.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const NOT_IN_FILE_NAMES = /[/\\:*?"<>|\u0000-\u001f\u007f]/g;

export function reportFileBase(company: ReportCompany | null | undefined, statement: Pick<Statement, "report_type" | "fiscal_year" | "month">): string {
  const name = companyName(company).replace(/\s+/g, "_").replace(NOT_IN_FILE_NAMES, "_");
  const month = statement.month ? `_${String(statement.month).padStart(2, "0")}` : "";
  return `${name}_${statement.report_type}_${statement.fiscal_year}${month}`;
}

export function sectionCount(statement: Statement): number {
  switch (statement.report_type) {
    case "G50":
      return 1;
    case "TCR":
      return statement.data.length;
    case "BILAN":
      return statement.data.actif.length + statement.data.passif.length;
  }
}

export function rowCount(statement: Statement): number {
  switch (statement.report_type) {
    case "G50":
      return statement.data.length;
    case "TCR":
      return statement.data.reduce((n, s) => n + s.rows.length, 0);
    case "BILAN":
      return [...statement.data.actif, ...statement.data.passif].reduce((n, s) => n + s.rows.length, 0);
  }
}

/** Everything a file needs besides the statement's data; texts already in the UI language. */
export interface ReportContext {
  title: string;
  colour: string;
  companyName: string;
  identifiers: string;
  address: string;
  period: string;
  generatedOn: string;
  /** The catalogue's "Generated on {{date}}" line, filled. */
  generatedLine: string;
}

export interface ReportTexts {
  period: string;
  generatedOn: string;
  generatedLine: string;
}

export function reportContext(statement: Statement, company: ReportCompany | null | undefined, texts: ReportTexts): ReportContext {
  return {
    title: reportTitle(statement.report_type),
    colour: reportColour(statement.report_type),
    companyName: companyName(company),
    identifiers: identifiersText(company),
    address: addressText(company),
    ...texts,
  };
}

/** A section colour from data, or the report colour when it is not #rrggbb. */
export function sectionColour(value: unknown, ctx: ReportContext): string {
  return safeColour(value, ctx.colour);
}
