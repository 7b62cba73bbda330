// The three file formats of a generated report.
import { COLOURS } from "../../../../kit/tokens";

export type ReportFormatId = "PDF" | "Excel" | "Word";

export interface ReportFormat {
  id: ReportFormatId;
  label: string;
  ext: "pdf" | "xlsx" | "docx";
  color: string;
  mime: string;
}

export const REPORT_FORMATS: readonly ReportFormat[] = [
  { id: "PDF", label: "PDF", ext: "pdf", color: COLOURS.danger, mime: "application/pdf" },
  { id: "Excel", label: "Excel", ext: "xlsx", color: COLOURS.green600, mime: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet" },
  { id: "Word", label: "Word", ext: "docx", color: COLOURS.blue600, mime: "application/vnd.openxmlformats-officedocument.wordprocessingml.document" },
];

export function reportFormat(id: ReportFormatId): ReportFormat {
  return REPORT_FORMATS.find((f) => f.id === id)!;
}
