// The page's one text recogniser (English and French), run from the bundled worker, core and data.
import { createWorker, type Worker } from "tesseract.js";

export interface OcrResult {
  text: string;
  /** 0 to 1. */
  confidence: number;
}

const bundled = (path: string) => new URL(path, globalThis.location?.href ?? "http://localhost/").href;

let recogniser: Promise<Worker> | null = null;

/**
 * The library reports a language file that does not load only to its error handler: without one it
 * throws where nothing can catch it and its creation never settles. A report before the worker is
 * ready fails the creation; later ones belong to a job, which rejects on its own.
 */
function createRecogniser(): Promise<Worker> {
  return new Promise<Worker>((resolve, reject) => {
    let ready = false;
    createWorker(["eng", "fra"], 1, {
      workerPath: bundled("/vendor/ocr/worker.min.js"),
      corePath: bundled("/vendor/ocr/core"),
      langPath: bundled("/vendor/ocr/lang"),
      cacheMethod: "none",
      workerBlobURL: false,
      errorHandler: (error: unknown) => {
        if (!ready) reject(new Error(String(error)));
      },
    }).then((worker) => {
      ready = true;
      resolve(worker);
    }, reject);
  });
}

/** Concurrent first callers share one creation; a failed one is forgotten so the next call retries. */
function theRecogniser(): Promise<Worker> {
  recogniser ??= createRecogniser().catch((error: unknown) => {
    recogniser = null;
    throw error;
  });
  return recogniser;
}

/** `image`: a data address, a canvas, or an encoded picture (a JPEG or PNG blob). */
export async function recognizeText(image: string | HTMLCanvasElement | Blob): Promise<OcrResult> {
  const worker = await theRecogniser();
  const { data } = await worker.recognize(image);
  return { text: (data.text ?? "").trim(), confidence: (data.confidence ?? 0) / 100 };
}
