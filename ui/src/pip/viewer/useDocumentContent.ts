// Loads one document's content for the viewer. A load that finishes after the document changed is
// dropped and released (object URLs revoked, PDF closed); the shown content is released on change
// and on removal; a Word file or workbook still being read is stopped. Converted HTML is sanitised
// before it is kept; sheets come as cell values.
import { useEffect, useState } from "react";
import { openPdf, type PdfDocument } from "../../modules/dms/lib/pdfjs";
import { readSheets, readWordHtml } from "../../modules/dms/lib/documentWorker";
import { sanitizeHtml } from "../../modules/dms/lib/sanitizeHtml";
import type { SheetValues } from "../../modules/dms/lib/workbookSheets";
import type { DisplayKind } from "../rules/kinds";
import { fetchRaw } from "./fetchRaw";
import { pipHost } from "./pipHost";

export type PipContent =
  | { kind: "url"; url: string; poster: string | null }
  | { kind: "html"; html: string }
  | { kind: "sheets"; sheets: SheetValues[] }
  | { kind: "pdf"; pdf: PdfDocument };

export interface ContentState {
  content: PipContent | null;
  error: string | null;
}

const EMPTY: ContentState = { content: null, error: null };

interface Loaded extends ContentState {
  /** The load this state belongs to. */
  key: string;
}

/** Frees what a load holds: its object URLs, an open PDF. */
function release(content: PipContent | null): void {
  if (content?.kind === "url") {
    URL.revokeObjectURL(content.url);
    if (content.poster !== null) URL.revokeObjectURL(content.poster);
  }
  if (content?.kind === "pdf") void content.pdf.close().catch(() => undefined);
}

async function loadContent(kind: DisplayKind, companyId: string, docId: string, token: string, signal: AbortSignal): Promise<PipContent> {
  if (kind === "word" || kind === "sheet" || kind === "pdf") {
    const bytes = await (await fetchRaw(companyId, docId, "full", token)).arrayBuffer();
    if (kind === "word") return { kind: "html", html: sanitizeHtml(await readWordHtml(bytes, { signal })) };
    if (kind === "pdf") return { kind: "pdf", pdf: await openPdf(bytes) };
    return { kind: "sheets", sheets: await readSheets(bytes, { signal }) };
  }
  const size = kind === "presentation" ? "lg" : "full";
  const url = URL.createObjectURL(await fetchRaw(companyId, docId, size, token));
  let poster: string | null = null;
  if (kind === "video") {
    poster = await fetchRaw(companyId, docId, "lg", token).then(
      (blob) => URL.createObjectURL(blob),
      () => null,
    );
  }
  return { kind: "url", url, poster };
}

const messageOf = (error: unknown) => (error instanceof Error && error.message !== "" ? error.message : "Load failed");

export function useDocumentContent(docId: string, kind: DisplayKind, companyId: string): ContentState {
  const key = `${companyId}/${docId}`;
  const [state, setState] = useState<Loaded>({ ...EMPTY, key: "" });

  useEffect(() => {
    let current = true;
    const leaving = new AbortController();
    let shown: PipContent | null = null;
    if (docId !== "" && companyId !== "") {
      void (async () => {
        const token = await pipHost.token();
        if (!current || token === "") return;
        try {
          const content = await loadContent(kind, companyId, docId, token, leaving.signal);
          if (!current) {
            release(content);
            return;
          }
          shown = content;
          setState({ content, error: null, key });
        } catch (error) {
          if (current) setState({ content: null, error: messageOf(error), key });
        }
      })();
    }
    return () => {
      current = false;
      leaving.abort();
      release(shown);
    };
    // The kind follows the document; a load is for one document of one company.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);

  return state.key === key ? state : EMPTY;
}
