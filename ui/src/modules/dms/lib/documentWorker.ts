// The page's side of the document worker: one long-lived worker reads file after file, one at a
// time, so its libraries stay warm. A failure, a read past the time limit or a reader that leaves
// (its signal aborted) ends the worker; the next file starts a fresh one. Pages that may soon show a
// document start it ahead, so the first file does not wait for its libraries.
import type { DocumentAnswer, DocumentJobKind, DocumentJobs, DocumentRequest } from "./documentJobs";
import type { SheetRows, SheetValues } from "./workbookSheets";

export const DOCUMENT_TIME_LIMIT_MS = 15_000;

export interface ReadOptions {
  /** Aborting drops a queued file and ends the worker that is reading it. */
  signal?: AbortSignal;
  timeLimitMs?: number;
}

const makeWorker = () => new Worker(new URL("./document.worker.ts", import.meta.url), { type: "module" });

let worker: Worker | null = null;
let queue: Promise<unknown> = Promise.resolve();
let lastId = 0;

function end(broken: Worker): void {
  broken.terminate();
  if (worker === broken) worker = null;
}

const stopped = () => new DOMException("The reader left", "AbortError");

function readOne<K extends DocumentJobKind>(kind: K, bytes: ArrayBuffer, { signal, timeLimitMs = DOCUMENT_TIME_LIMIT_MS }: ReadOptions): Promise<DocumentJobs[K]> {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) return reject(stopped());
    const id = ++lastId;
    const current = (worker ??= makeWorker());
    const finish = (settle: () => void, broken: boolean) => {
      clearTimeout(timer);
      signal?.removeEventListener("abort", onAbort);
      current.removeEventListener("message", onMessage);
      current.removeEventListener("error", onError);
      if (broken) end(current);
      settle();
    };
    const onMessage = (event: MessageEvent<DocumentAnswer>) => {
      const answer = event.data;
      if (answer.id !== id) return;
      if (answer.ok) finish(() => resolve(answer.value as DocumentJobs[K]), false);
      else finish(() => reject(new Error(answer.error)), true);
    };
    const onError = (event: Event) => {
      event.preventDefault();
      finish(() => reject(new Error("Failed to load file")), true);
    };
    const onAbort = () => finish(() => reject(stopped()), true);
    const timer = setTimeout(() => finish(() => reject(new Error("Failed to load file: it took too long")), true), timeLimitMs);
    signal?.addEventListener("abort", onAbort);
    current.addEventListener("message", onMessage);
    current.addEventListener("error", onError);
    const request: DocumentRequest = { id, kind, bytes };
    current.postMessage(request, [bytes]);
  });
}

/** Starts the worker if none is running: its module and libraries load on the worker's own thread. */
export function warmDocumentWorker(): void {
  worker ??= makeWorker();
}

/** Reads one file in the document worker, after the files handed over before it. The bytes move to the worker. */
export function readInWorker<K extends DocumentJobKind>(kind: K, bytes: ArrayBuffer, options: ReadOptions = {}): Promise<DocumentJobs[K]> {
  const read = queue.then(() => readOne(kind, bytes, options));
  queue = read.catch(() => undefined);
  return read;
}

export const readSheets = (bytes: ArrayBuffer, options?: ReadOptions): Promise<SheetValues[]> => readInWorker("sheets", bytes, options);
export const readSheetRows = (bytes: ArrayBuffer, options?: ReadOptions): Promise<SheetRows[]> => readInWorker("rows", bytes, options);
export const readWordHtml = (bytes: ArrayBuffer, options?: ReadOptions): Promise<string> => readInWorker("word", bytes, options);
