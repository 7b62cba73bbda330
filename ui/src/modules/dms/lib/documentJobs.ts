// What the document worker does with a file's bytes: one job per kind, each answering plain data.
import { workbookRows, workbookSheets, type SheetRows, type SheetValues } from "./workbookSheets";
import { wordToHtml } from "./wordToHtml";

export interface DocumentJobs {
  /** A workbook's sheets as cell values for the viewers. */
  sheets: SheetValues[];
  /** A workbook's sheets as string rows, blank rows left out, for text extraction. */
  rows: SheetRows[];
  /** A Word document as unsanitised HTML. */
  word: string;
}

export type DocumentJobKind = keyof DocumentJobs;

export interface DocumentRequest {
  id: number;
  kind: DocumentJobKind;
  bytes: ArrayBuffer;
}

export type DocumentAnswer = { id: number; ok: true; value: DocumentJobs[DocumentJobKind] } | { id: number; ok: false; error: string };

export async function runDocumentJob<K extends DocumentJobKind>(kind: K, bytes: ArrayBuffer): Promise<DocumentJobs[K]> {
  const jobs: { [J in DocumentJobKind]: () => DocumentJobs[J] | Promise<DocumentJobs[J]> } = {
    sheets: () => workbookSheets(new Uint8Array(bytes)),
    rows: () => workbookRows(new Uint8Array(bytes)),
    word: () => wordToHtml(bytes),
  };
  return jobs[kind]();
}

export async function answerOf(request: DocumentRequest): Promise<DocumentAnswer> {
  try {
    return { id: request.id, ok: true, value: await runDocumentJob(request.kind, request.bytes) };
  } catch (error) {
    return { id: request.id, ok: false, error: error instanceof Error && error.message ? error.message : "Failed to load file" };
  }
}
