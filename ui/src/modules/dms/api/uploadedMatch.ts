// Whether a document the library holds is the one an upload sent when the upload's answer was
// lost: same title, same size in bytes, and the kit's rule of an earlier try (the user's own, not
// known before, stored since). A pure rule, like the journal's for its entries, so a second try
// finds the first one's document instead of sending it again.
import { findEarlierTry, type EarlierTry, type FoundTry } from "../../../kit/earlierTry";
import type { ServerDocument } from "./mappers";

export interface SentUpload {
  title: string;
  sizeBytes: number;
}

export function isUploadedDocument(row: ServerDocument, sent: SentUpload): boolean {
  return (row.title ?? "").trim() === sent.title.trim() && row.size_bytes === sent.sizeBytes;
}

/** The row the lost upload stored (or may have), or null. */
export function findUploadedDocument(rows: readonly ServerDocument[], sent: SentUpload, earlier: EarlierTry): FoundTry<ServerDocument> | null {
  return findEarlierTry(rows, (row) => isUploadedDocument(row, sent), (row) => ({ id: row.id, by: row.uploaded_by, at: row.created_at }), earlier);
}
