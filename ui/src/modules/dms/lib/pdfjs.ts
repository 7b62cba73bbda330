// PDF.js for the page: opens a PDF from bytes, counts and draws its pages onto canvases and reads
// their text. One PDF.js worker serves document after document (closing a document leaves it
// running), so only the page's first PDF waits for it to start.
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import { pdfOpenOptions } from "./pdfOptions";

type PdfJs = typeof import("pdfjs-dist");
type PdfProxy = Awaited<ReturnType<PdfJs["getDocument"]>["promise"]>;
type PdfWorker = InstanceType<PdfJs["PDFWorker"]>;

let loading: Promise<PdfJs> | null = null;

function loadPdfJs(): Promise<PdfJs> {
  loading ??= import("pdfjs-dist").then((pdfjs) => {
    pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
    return pdfjs;
  });
  loading.catch(() => (loading = null));
  return loading;
}

let worker: PdfWorker | null = null;

function sharedWorker(pdfjs: PdfJs): PdfWorker {
  if (worker && !worker.destroyed) return worker;
  const made = new pdfjs.PDFWorker();
  // A worker that never starts is dropped, so the next document tries a fresh one.
  made.promise.catch(() => {
    if (worker === made) worker = null;
  });
  worker = made;
  return made;
}

/** Loads PDF.js and starts its worker ahead of the first document. */
export function warmPdfReader(): void {
  loadPdfJs().then(sharedWorker, () => undefined);
}

export interface PdfDocument {
  pageCount: number;
  /** Draws page `number` (from 1) at `scale` CSS pixels per PDF point, sharp on the screen's density. */
  renderPage(number: number, canvas: HTMLCanvasElement, scale?: number): Promise<{ width: number; height: number }>;
  /** The page's width and height in PDF points. */
  pageSize(number: number): Promise<{ width: number; height: number }>;
  pageText(number: number): Promise<string>;
  close(): Promise<void>;
}

/** PDF.js reads a file's parts as it needs them, each sliced from the Blob when asked. */
function rangesOf(pdfjs: PdfJs, file: Blob) {
  const ranges = new pdfjs.PDFDataRangeTransport(file.size, null);
  ranges.requestDataRange = (begin: number, end: number) => {
    void file
      .slice(begin, end)
      .arrayBuffer()
      .then((part) => ranges.onDataRange(begin, new Uint8Array(part)), () => undefined);
  };
  return ranges;
}

/**
 * A file held as a Blob is read in ranges, only the parts its pages need; bytes are handed over to
 * PDF.js's worker, so the caller's buffer is detached afterwards.
 */
export async function openPdf(source: ArrayBuffer | Uint8Array | Blob): Promise<PdfDocument> {
  const pdfjs = await loadPdfJs();
  const options =
    source instanceof Blob
      ? { ...pdfOpenOptions(), range: rangesOf(pdfjs, source), disableAutoFetch: true }
      : pdfOpenOptions(source instanceof Uint8Array ? source : new Uint8Array(source));
  const task = pdfjs.getDocument({ ...options, worker: sharedWorker(pdfjs) });
  const proxy: PdfProxy = await task.promise;
  return {
    pageCount: proxy.numPages,
    async renderPage(number, canvas, scale = 1) {
      const page = await proxy.getPage(number);
      const ratio = globalThis.devicePixelRatio || 1;
      const viewport = page.getViewport({ scale: scale * ratio });
      canvas.width = Math.floor(viewport.width);
      canvas.height = Math.floor(viewport.height);
      const size = { width: Math.floor(viewport.width / ratio), height: Math.floor(viewport.height / ratio) };
      canvas.style.width = `${size.width}px`;
      canvas.style.height = `${size.height}px`;
      await page.render({ canvas, viewport }).promise;
      return size;
    },
    async pageSize(number) {
      const viewport = (await proxy.getPage(number)).getViewport({ scale: 1 });
      return { width: viewport.width, height: viewport.height };
    },
    async pageText(number) {
      const content = await (await proxy.getPage(number)).getTextContent();
      return content.items.map((item) => ("str" in item ? item.str + (item.hasEOL ? "\n" : "") : "")).join("");
    },
    close: () => task.destroy(),
  };
}

/** Opens, counts, reads every page's text and closes: for callers that need only the text layer. */
export async function pdfText(bytes: ArrayBuffer | Uint8Array, maxPages = Infinity): Promise<string[]> {
  const pdf = await openPdf(bytes);
  try {
    const texts: string[] = [];
    for (let n = 1; n <= Math.min(pdf.pageCount, maxPages); n++) texts.push(await pdf.pageText(n));
    return texts;
  } finally {
    await pdf.close();
  }
}
