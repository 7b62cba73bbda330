// The three file formats of a generated report.

export type ReportFormatId = "PDF" | "Excel" | "Word";

export interface ReportFormat {
  id: ReportFormatId;
  label: string;
  ext: "pdf" | "xlsx" | "docx";
  color: string;
  mime: string;
}

export const REPORT_FORMATS: readonly ReportFormat[] = [
  { id: "PDF", label: "PDF", ext: "pdf", color: "#dc2626", mime: "application/pdf" },
  { id: "Excel", label: "Excel", ext: "xlsx", color: "#16a34a", mime: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet" },
  { id: "Word", label: "Word", ext: "docx", color: "#2563eb", mime: "application/vnd.openxmlformats-officedocument.wordprocessingml.document" },
];

export function reportFormat(id: ReportFormatId): ReportFormat {
  return REPORT_FORMATS.find((f) => f.id === id)!;
}
