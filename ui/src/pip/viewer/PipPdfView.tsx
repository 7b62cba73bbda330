// A PDF drawn page by page onto a canvas, fitted to the window's width and drawn again when that
// width changes; the bytes never go into a frame.
import { useEffect, useRef, useState } from "react";
import type { PdfDocument } from "../../modules/dms/lib/pdfjs";

const PADDING = 16;

export function PipPdfView({ pdf }: { pdf: PdfDocument }) {
  const [page, setPage] = useState(1);
  const [width, setWidth] = useState<number | null>(null);
  const canvas = useRef<HTMLCanvasElement>(null);
  const box = useRef<HTMLDivElement>(null);
  // One canvas takes one drawing at a time: a newer one waits for the one before.
  const drawing = useRef<Promise<unknown>>(Promise.resolve());

  useEffect(() => {
    const element = box.current;
    if (!element) return;
    const measure = () => setWidth(element.clientWidth);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  useEffect(() => {
    const target = canvas.current;
    if (!target || width === null) return;
    let current = true;
    drawing.current = drawing.current.then(async () => {
      if (!current) return;
      const size = await pdf.pageSize(page);
      if (current) await pdf.renderPage(page, target, Math.max(0.1, (width - PADDING) / size.width));
    }).catch(() => undefined);
    return () => {
      current = false;
    };
  }, [pdf, page, width]);

  return (
    <div className="pip-pdf-pages" ref={box}>
      <canvas ref={canvas} data-testid="pip-pdf-page" />
      {pdf.pageCount > 1 && (
        <div className="pip-pdf-pager">
          <button type="button" aria-label="Previous page" disabled={page <= 1} onClick={() => setPage((p) => p - 1)}>
            ‹
          </button>
          <span>
            {page} / {pdf.pageCount}
          </span>
          <button type="button" aria-label="Next page" disabled={page >= pdf.pageCount} onClick={() => setPage((p) => p + 1)}>
            ›
          </button>
        </div>
      )}
    </div>
  );
}
