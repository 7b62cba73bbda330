// Builds the file of one format; each builder and its libraries load on first use.
import type { ReportFormat } from "../files/reportFormats";
import type { ReportCompany, ReportContext } from "./reportValues";
import type { Statement } from "./statementTypes";

export async function buildReportFile(format: ReportFormat, statement: Statement, ctx: ReportContext, company: ReportCompany | null): Promise<Blob> {
  switch (format.ext) {
    case "pdf":
      return (await import("../files/reportPdf")).buildReportPdf(statement, ctx);
    case "docx":
      return (await import("../files/reportDocx")).buildReportDocx(statement, ctx);
    case "xlsx":
      return (await import("../files/reportXlsx")).buildReportXlsx(statement, ctx, company);
  }
}
