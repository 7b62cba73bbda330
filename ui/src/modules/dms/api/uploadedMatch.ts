// Whether a document the library holds is the one an upload sent when the upload's answer was
// lost: same title, same size in bytes, stored since the first try. A pure rule, like the
// journal's for its entries, so a second try finds the first one's document instead of sending it
// again.
import { storedSince } from "../../../kit/storedSince";
import type { ServerDocument } from "./mappers";

export interface SentUpload {
  title: string;
  sizeBytes: number;
  /** When the first try began. */
  sinceMs: number;
}

export function isUploadedDocument(row: ServerDocument, sent: SentUpload): boolean {
  return (row.title ?? "").trim() === sent.title.trim() && row.size_bytes === sent.sizeBytes && storedSince(row.created_at, sent.sinceMs);
}

/** The row the lost upload stored, or null. */
export function findUploadedDocument(rows: readonly ServerDocument[], sent: SentUpload): ServerDocument | null {
  return rows.find((row) => isUploadedDocument(row, sent)) ?? null;
}
