// One PDF page drawn onto a canvas with PDF.js: no frame ever holds the document's bytes, and
// PDF.js reads only the parts of the file it needs.
import { useEffect, useRef, useState } from "react";
import { openPdf, type PdfDocument } from "../lib/pdfjs";
import type { FitMode } from "../lib/zoom";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

interface Props {
  file: Blob;
  page: number;
  fit: FitMode;
  zoom: number;
  onPageCount?: (count: number) => void;
  onError: (message: string) => void;
}

export function PdfPage({ file, page, fit, zoom, onPageCount, onError }: Props) {
  const box = useRef<HTMLDivElement>(null);
  const canvas = useRef<HTMLCanvasElement>(null);
  const [pdf, setPdf] = useState<PdfDocument | null>(null);
  // One drawing at a time: PDF.js refuses two renders onto one canvas.
  const drawing = useRef<Promise<unknown>>(Promise.resolve());

  useEffect(() => {
    let current = true;
    let opened: PdfDocument | null = null;
    openPdf(file).then(
      (doc) => {
        opened = doc;
        if (!current) return void doc.close();
        setPdf(doc);
        onPageCount?.(doc.pageCount);
      },
      (error: unknown) => current && onError((error instanceof Error && error.message) || "Load failed"),
    );
    return () => {
      current = false;
      void opened?.close();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [file]);

  useEffect(() => {
    if (!pdf || !canvas.current || !box.current) return;
    let current = true;
    const number = Math.min(Math.max(1, page), pdf.pageCount);
    const target = canvas.current;
    const frame = box.current.getBoundingClientRect();
    drawing.current = drawing.current
      .then(async () => {
        if (!current) return;
        const size = await pdf.pageSize(number);
        const byWidth = Math.max(100, frame.width - 32) / size.width;
        const byPage = Math.min(byWidth, Math.max(100, frame.height - 32) / size.height);
        const scale = fit === "page" ? byPage : fit === "width" ? byWidth : byWidth * zoom;
        await pdf.renderPage(number, target, scale);
      })
      .catch((error: unknown) => current && onError((error instanceof Error && error.message) || "Load failed"));
    return () => {
      current = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pdf, page, fit, zoom]);

  return (
    <div ref={box} className="dms-scroll" style={{ position: "absolute", inset: 0, overflow: fit === "page" ? "hidden" : "auto", display: "flex", justifyContent: "center", alignItems: fit === "page" ? "center" : "flex-start", padding: 16 }}>
      <canvas ref={canvas} data-testid="pdf-canvas" data-page={page} style={{ background: COLOURS.surface, boxShadow: "0 4px 20px rgba(0,0,0,.35)", flex: "none" }} />
    </div>
  );
}
