// Word documents and workbooks read in the document worker: Word pages as sanitised HTML, sheets
// as tables of cell values. A file that is refused or cannot be read goes to `onError`.
import { useEffect, useState } from "react";
import { fetchRawBlob } from "../api/transport";
import { readSheets, readWordHtml, warmDocumentWorker } from "../lib/documentWorker";
import { bytesToUnpack } from "../lib/rawLimits";
import { SheetTableView } from "../lib/SheetTableView";
import { officeInlineKind } from "../lib/viewerKinds";
import type { SheetValues } from "../lib/workbookSheets";
import { ConvertedHtml } from "./ConvertedHtml";
import { officeCss } from "./officeCss";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

export interface OfficeInlineViewerProps {
  docId: string;
  /** The file's size as the library lists it. */
  sizeBytes?: number;
  mime?: string | null;
  filename?: string | null;
  fontScale?: number;
  onError: (message: string) => void;
}

type Loaded = { key: string; html?: string; sheets?: SheetValues[] };
const EMPTY_WORD = `<p style="color:${COLOURS.faint}">(empty document)</p>`;

export function OfficeInlineViewer({ docId, mime, filename, sizeBytes, fontScale = 1, onError }: OfficeInlineViewerProps) {
  const kind = officeInlineKind(mime, filename);
  const key = `${docId}:${kind}`;
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [sheetIndex, setSheetIndex] = useState({ key, index: 0 });
  const [sheetBox, setSheetBox] = useState<HTMLDivElement | null>(null);

  useEffect(() => {
    if (kind === "unsupported") return;
    const leaving = new AbortController();
    const { signal } = leaving;
    // The worker's libraries load while the file downloads.
    warmDocumentWorker();
    (async (): Promise<Loaded> => {
      const bytes = await bytesToUnpack((await fetchRawBlob(docId, "full", sizeBytes, signal)).blob);
      if (kind === "docx") return { key, html: (await readWordHtml(bytes, { signal })) || EMPTY_WORD };
      return { key, sheets: await readSheets(bytes, { signal }) };
    })().then(
      (result) => !signal.aborted && setLoaded(result),
      (error: unknown) => !signal.aborted && onError((error instanceof Error && error.message) || "Failed to load file"),
    );
    return () => leaving.abort();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [docId, kind, key]);

  if (kind === "unsupported") return null;
  const result = loaded?.key === key ? loaded : null;
  if (!result)
    return (
      <div style={{ position: "absolute", inset: 0, display: "flex", alignItems: "center", justifyContent: "center", color: COLOURS.muted, fontSize: 12 }}>
        <span className="dms-pulse">{`rendering ${kind}…`}</span>
      </div>
    );
  const css = <style>{officeCss(fontScale)}</style>;
  if (result.html !== undefined)
    return (
      <div className="dms-scroll" style={{ position: "absolute", inset: 0, overflow: "auto", background: COLOURS.grey100 }}>
        {css}
        <ConvertedHtml className="dms-doc-page" html={result.html} />
      </div>
    );
  const sheets = result.sheets ?? [];
  const index = sheetIndex.key === key ? Math.min(sheetIndex.index, Math.max(0, sheets.length - 1)) : 0;
  const shown = sheets[index];
  return (
    <div style={{ position: "absolute", inset: 0, display: "flex", flexDirection: "column", background: COLOURS.surface, color: COLOURS.text }}>
      {css}
      {sheets.length > 1 && (
        <div role="tablist" aria-label="Sheets" style={{ display: "flex", gap: 2, borderBottom: `1px solid ${COLOURS.border}`, padding: "0 8px" }}>
          {sheets.map((sheet, i) => (
            <button key={sheet.name} type="button" role="tab" aria-selected={i === index} onClick={() => setSheetIndex({ key, index: i })} style={{ padding: "6px 12px", border: 0, borderBottom: `2px solid ${i === index ? COLOURS.green600 : "transparent"}`, background: i === index ? COLOURS.green100 : "transparent", color: COLOURS.text, fontSize: 12, cursor: "pointer" }}>
              {sheet.name}
            </button>
          ))}
        </div>
      )}
      <div ref={setSheetBox} className="dms-scroll" style={{ flex: 1, overflow: "auto" }}>
        {shown && (
          <div className="dms-xlsx-page" data-testid="sheet-table">
            {shown.table ? <SheetTableView table={shown.table} scroller={sheetBox} /> : <p style={{ color: COLOURS.faint }}>(sheet failed to render)</p>}
          </div>
        )}
      </div>
    </div>
  );
}
