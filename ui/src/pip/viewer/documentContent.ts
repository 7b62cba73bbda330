// One document's content for the viewer, in two steps: its bytes fetched from the server, then made
// into what the viewer draws. Pictures, sound, video and other files become object URLs in the
// first step; Word files, workbooks and PDFs keep their file until they are shown, so a document
// fetched ahead costs no reading. A file stays in its Blob: PDF.js reads the ranges it needs. A file the viewer cannot show is not read at all. Converted HTML
// is sanitised before it is kept; sheets come as cell values.
import { openPdf, type PdfDocument } from "../../modules/dms/lib/pdfjs";
import { readSheets, readWordHtml } from "../../modules/dms/lib/documentWorker";
import { bytesToUnpack } from "../../modules/dms/lib/rawLimits";
import type { SheetValues } from "../../modules/dms/lib/workbookSheets";
import type { DisplayKind } from "../rules/kinds";
import { documentFile, fetchRaw, RawNotFound } from "./fetchRaw";

export type PipContent =
  | { kind: "url"; url: string; poster: string | null }
  | { kind: "html"; html: string }
  | { kind: "sheets"; sheets: SheetValues[] }
  | { kind: "pdf"; pdf: PdfDocument }
  /** A file the viewer does not draw: it says so, with nothing read. */
  | { kind: "none" };

/** The content or bytes, with how many bytes were read. */
type Read = ({ kind: "ready"; content: PipContent } | { kind: "file"; file: Blob }) & { size: number };

/** What was read, with the mark of the file it came from. */
export type Fetched = Read & { mark: string | null };

const readLater = (kind: DisplayKind) => kind === "word" || kind === "sheet" || kind === "pdf";

/** The document itself is gone from the server, not only one of its files. */
export class DocumentGone extends Error {}

/** The document is asked about first (a 404 for it means it was deleted); a missing file once more. */
export async function fetchContent(kind: DisplayKind, companyId: string, docId: string, token: string, signal: AbortSignal): Promise<Fetched> {
  const file = await documentFile(companyId, docId, token, signal);
  if (!file.exists) throw new DocumentGone("HTTP 404");
  if (kind === "other") return { kind: "ready", content: { kind: "none" }, mark: file.mark, size: 0 };
  try {
    return { ...(await fetchBytes(kind, companyId, docId, token, signal)), mark: file.mark };
  } catch (error) {
    if (error instanceof RawNotFound && !(await documentFile(companyId, docId, token, signal)).exists) throw new DocumentGone(error.message);
    throw error;
  }
}

async function fetchBytes(kind: DisplayKind, companyId: string, docId: string, token: string, signal: AbortSignal): Promise<Read> {
  if (readLater(kind)) {
    const file = await fetchRaw(companyId, docId, "full", token, signal);
    return { kind: "file", file, size: file.size };
  }
  const file = await fetchRaw(companyId, docId, kind === "presentation" ? "lg" : "full", token, signal);
  const url = URL.createObjectURL(file);
  let poster: string | null = null;
  let size = file.size;
  if (kind === "video") {
    poster = await fetchRaw(companyId, docId, "lg", token, signal).then(
      (blob) => ((size += blob.size), URL.createObjectURL(blob)),
      () => null,
    );
  }
  return { kind: "ready", content: { kind: "url", url, poster }, size };
}

/** What the viewer draws from fetched bytes; a Word file or workbook still being read stops with `signal`. */
export async function showContent(kind: DisplayKind, fetched: Fetched, signal: AbortSignal): Promise<PipContent> {
  if (fetched.kind === "ready") return fetched.content;
  if (kind === "pdf") return { kind: "pdf", pdf: await openPdf(fetched.file) };
  const bytes = await bytesToUnpack(fetched.file);
  if (kind === "word") {
    // The sanitiser is loaded with the first Word file, not with the viewer's page.
    const [html, { sanitizeHtml }] = await Promise.all([readWordHtml(bytes, { signal }), import("../../modules/dms/lib/sanitizeHtml")]);
    return { kind: "html", html: sanitizeHtml(html) };
  }
  return { kind: "sheets", sheets: await readSheets(bytes, { signal }) };
}

/** Frees what content holds: its object URLs, an open PDF. */
export function releaseContent(content: PipContent | null): void {
  if (content?.kind === "url") {
    URL.revokeObjectURL(content.url);
    if (content.poster !== null) URL.revokeObjectURL(content.poster);
  }
  if (content?.kind === "pdf") void content.pdf.close().catch(() => undefined);
}
