// A PDF drawn page by page onto a canvas, fitted to the window's width; the bytes never go into a
// frame.
import { useEffect, useRef, useState } from "react";
import type { PdfDocument } from "../../modules/dms/lib/pdfjs";

export function PipPdfView({ pdf }: { pdf: PdfDocument }) {
  const [page, setPage] = useState(1);
  const canvas = useRef<HTMLCanvasElement>(null);
  const box = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const target = canvas.current;
    if (!target) return;
    let current = true;
    void (async () => {
      const size = await pdf.pageSize(page);
      const width = (box.current?.clientWidth ?? size.width) - 16;
      if (current) await pdf.renderPage(page, target, Math.max(0.1, width / size.width));
    })().catch(() => undefined);
    return () => {
      current = false;
    };
  }, [pdf, page]);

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
