// Whether a document the library holds is the one an upload sent when the upload's answer was
// lost: same title, same size in bytes, stored since the first try. A pure rule, like the
// journal's for its entries, so a second try finds the first one's document instead of sending it
// again.
import type { ServerDocument } from "./mappers";

/** The server's clock may run behind the page's by this much. */
export const CLOCK_SKEW_MS = 120_000;

export interface SentUpload {
  title: string;
  sizeBytes: number;
  /** When the first try began. */
  sinceMs: number;
}

function storedSince(row: ServerDocument, sinceMs: number): boolean {
  if (!row.created_at) return true;
  const stored = Date.parse(row.created_at);
  return Number.isNaN(stored) || stored >= sinceMs - CLOCK_SKEW_MS;
}

export function isUploadedDocument(row: ServerDocument, sent: SentUpload): boolean {
  return (row.title ?? "").trim() === sent.title.trim() && row.size_bytes === sent.sizeBytes && storedSince(row, sent.sinceMs);
}

/** The row the lost upload stored, or null. */
export function findUploadedDocument(rows: readonly ServerDocument[], sent: SentUpload): ServerDocument | null {
  return rows.find((row) => isUploadedDocument(row, sent)) ?? null;
}
