// The multipart form that files a built report into the document library with its two previews;
// the library's own send path sends it (its upload limits, its time bound, its failures).
import type { ReportPreviews } from "./makeReportThumbnails";
import type { Statement } from "./statementTypes";

export interface ReportUpload {
  companyName: string;
  title: string;
  statement: Statement;
  file: Blob;
  fileName: string;
  previews: ReportPreviews;
}

export function reportUploadForm(u: ReportUpload): FormData {
  const form = new FormData();
  form.append("file", new File([u.file], u.fileName, { type: u.file.type }));
  form.append("title", `${u.companyName} — ${u.title} ${u.statement.fiscal_year}`);
  form.append("doc_type", "report");
  form.append("thumb_b64", u.previews.thumb);
  form.append("preview_full", u.previews.full);
  const fields: Record<string, unknown> = {
    ref: u.statement.id,
    date: u.statement.generated_at,
    company: u.companyName,
    report_type: u.statement.report_type,
    fiscal_year: u.statement.fiscal_year,
  };
  if (u.statement.month) fields.month = u.statement.month;
  form.append("custom_fields", JSON.stringify(fields));
  return form;
}
