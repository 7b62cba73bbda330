// One document's content for the viewer, in two steps: its bytes fetched from the server, then made
// into what the viewer draws. Pictures, sound, video and other files become object URLs in the
// first step; Word files, workbooks and PDFs keep their bytes until they are shown, so a document
// fetched ahead costs no reading. Converted HTML is sanitised before it is kept; sheets come as
// cell values.
import { openPdf, type PdfDocument } from "../../modules/dms/lib/pdfjs";
import { readSheets, readWordHtml } from "../../modules/dms/lib/documentWorker";
import { sanitizeHtml } from "../../modules/dms/lib/sanitizeHtml";
import type { SheetValues } from "../../modules/dms/lib/workbookSheets";
import type { DisplayKind } from "../rules/kinds";
import { documentExists, fetchRaw, RawNotFound } from "./fetchRaw";

export type PipContent =
  | { kind: "url"; url: string; poster: string | null }
  | { kind: "html"; html: string }
  | { kind: "sheets"; sheets: SheetValues[] }
  | { kind: "pdf"; pdf: PdfDocument };

export type Fetched = { kind: "ready"; content: PipContent } | { kind: "bytes"; bytes: ArrayBuffer };

const readLater = (kind: DisplayKind) => kind === "word" || kind === "sheet" || kind === "pdf";

/** The document itself is gone from the server, not only one of its files. */
export class DocumentGone extends Error {}

/** A missing file is asked about once more: a 404 for the document itself means it was deleted. */
export async function fetchContent(kind: DisplayKind, companyId: string, docId: string, token: string, signal: AbortSignal): Promise<Fetched> {
  try {
    return await fetchBytes(kind, companyId, docId, token, signal);
  } catch (error) {
    if (error instanceof RawNotFound && !(await documentExists(companyId, docId, token, signal))) throw new DocumentGone(error.message);
    throw error;
  }
}

async function fetchBytes(kind: DisplayKind, companyId: string, docId: string, token: string, signal: AbortSignal): Promise<Fetched> {
  if (readLater(kind)) return { kind: "bytes", bytes: await (await fetchRaw(companyId, docId, "full", token, signal)).arrayBuffer() };
  const size = kind === "presentation" ? "lg" : "full";
  const url = URL.createObjectURL(await fetchRaw(companyId, docId, size, token, signal));
  let poster: string | null = null;
  if (kind === "video") {
    poster = await fetchRaw(companyId, docId, "lg", token, signal).then(
      (blob) => URL.createObjectURL(blob),
      () => null,
    );
  }
  return { kind: "ready", content: { kind: "url", url, poster } };
}

/** What the viewer draws from fetched bytes; a Word file or workbook still being read stops with `signal`. */
export async function showContent(kind: DisplayKind, fetched: Fetched, signal: AbortSignal): Promise<PipContent> {
  if (fetched.kind === "ready") return fetched.content;
  if (kind === "word") return { kind: "html", html: sanitizeHtml(await readWordHtml(fetched.bytes, { signal })) };
  if (kind === "pdf") return { kind: "pdf", pdf: await openPdf(fetched.bytes) };
  return { kind: "sheets", sheets: await readSheets(fetched.bytes, { signal }) };
}

/** Frees what content holds: its object URLs, an open PDF. */
export function releaseContent(content: PipContent | null): void {
  if (content?.kind === "url") {
    URL.revokeObjectURL(content.url);
    if (content.poster !== null) URL.revokeObjectURL(content.poster);
  }
  if (content?.kind === "pdf") void content.pdf.close().catch(() => undefined);
}
