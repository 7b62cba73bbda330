// Draws PDF pages for the text recogniser away from the page: PDF.js reads the document in its own
// worker, paints each page here on an offscreen canvas and the JPEG is encoded here too, so the
// page's thread only hands pictures on while the recogniser reads them. One PDF.js worker serves
// run after run.
import { getDocument, PDFWorker, type PDFDocumentLoadingTask } from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import { NoFilterFactory, OffscreenCanvasFactory } from "./offscreenCanvas";
import type { PagePicturesAnswer, PagePicturesRequest, PictureRequest } from "./pagePicturesProtocol";
import { pdfOpenOptions } from "./pdfOptions";

// PDF.js finds its worker's address through the window, which a worker has not: it is handed one.
const parser = new Worker(workerUrl, { type: "module" });
// A PDF.js worker that fails ends this one too, and the page starts a fresh pair.
parser.addEventListener("error", () => reportError(new Error("PDF.js's worker failed")));
const reader = PDFWorker.create({ port: parser });

/** Runs under way; a stop that comes after its run has ended is ignored. */
const running = new Map<number, { stopped: boolean }>();

const answer = (message: PagePicturesAnswer, transfer: Transferable[] = []) => self.postMessage(message, { transfer });

async function draw({ id, file, pages, scale, quality, pixelsOf }: PictureRequest): Promise<void> {
  const run = { stopped: false };
  running.set(id, run);
  let task: PDFDocumentLoadingTask | null = null;
  try {
    task = getDocument({
      ...pdfOpenOptions(new Uint8Array(await file.arrayBuffer())),
      worker: reader,
      CanvasFactory: OffscreenCanvasFactory,
      FilterFactory: NoFilterFactory,
      // Embedded fonts join the worker's own font set.
      ownerDocument: self as unknown as Document,
      // PDF.js decides this from the page's address, which a worker has not: the same rule on this
      // worker's own (the maps, fonts and decoders are fetched by PDF.js's worker over http, by
      // this one otherwise).
      useWorkerFetch: /^https?:$/.test(self.location.protocol),
    });
    const pdf = await task.promise;
    for (const number of pages) {
      if (run.stopped || number > pdf.numPages) break;
      const page = await pdf.getPage(number);
      const viewport = page.getViewport({ scale });
      const canvas = new OffscreenCanvas(Math.floor(viewport.width), Math.floor(viewport.height));
      await page.render({ canvas: canvas as unknown as HTMLCanvasElement, viewport }).promise;
      const jpeg = await canvas.convertToBlob({ type: "image/jpeg", quality });
      const pixels = number === pixelsOf ? canvas.transferToImageBitmap() : undefined;
      answer({ kind: "page", id, page: number, jpeg, pixels }, pixels ? [pixels] : []);
      page.cleanup();
    }
    answer({ kind: "end", id });
  } catch (error) {
    answer({ kind: "failed", id, error: String(error) });
  } finally {
    running.delete(id);
    await task?.destroy().catch(() => undefined);
  }
}

self.onmessage = ({ data }: MessageEvent<PagePicturesRequest>) => {
  if (data.kind === "draw") void draw(data);
  else if (running.has(data.id)) running.get(data.id)!.stopped = true;
};
