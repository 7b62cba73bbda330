// Files a built report into the document library with its two previews.
import { API_BASE_URL } from "../../../../shell/api";
import { getToken } from "../../../../shell/auth";
import type { ReportPreviews } from "./makeReportThumbnails";
import type { Statement } from "./statementTypes";

export interface ReportUpload {
  companyId: string;
  companyName: string;
  title: string;
  statement: Statement;
  file: Blob;
  fileName: string;
  previews: ReportPreviews;
}

export async function uploadReport(u: ReportUpload, token = getToken, send: typeof fetch = fetch): Promise<void> {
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
  const bearer = await token();
  const response = await send(`${API_BASE_URL}/companies/${encodeURIComponent(u.companyId)}/dms/documents`, {
    method: "POST",
    headers: bearer ? { Authorization: `Bearer ${bearer}` } : {},
    body: form,
  });
  if (!response.ok) {
    const text = await response.text().catch(() => "");
    throw new Error(text || `HTTP ${response.status}`);
  }
}
