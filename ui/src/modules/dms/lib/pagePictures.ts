// The page's side of the page-picture workers: they draw a PDF's pages as JPEG pictures on their
// own threads and hand them over one by one. Two of them take the pages in turn, so one draws the
// next page while the other draws this one and the recogniser reads the one before: a page takes
// one of them longer to draw than the recogniser takes to read it. They live for the page and are
// started once the page is idle; one that fails is dropped, so the next run starts a fresh one.
import type { PagePicture, PagePicturesAnswer, PagePicturesRequest } from "./pagePicturesProtocol";

export type { PagePicture } from "./pagePicturesProtocol";

const makeWorker = () => new Worker(new URL("./pagePictures.worker.ts", import.meta.url), { type: "module" });

const DRAWERS = 2;
const drawers: Array<Worker | null> = Array.from({ length: DRAWERS }, () => null);
let lastId = 0;

const drawer = (index: number): Worker => (drawers[index] ??= makeWorker());

export function warmPagePictures(): void {
  drawers.forEach((_, index) => drawer(index));
}

export interface PictureRun {
  /** The next page's picture, in the order asked (the first with its pixels); null once the run is over. */
  next(): Promise<PagePicture | null>;
  /** Pages not drawn yet are not drawn; pictures already on their way are dropped. */
  stop(): void;
}

export interface PictureOptions {
  /** Pixels per PDF point. */
  scale: number;
  /** JPEG quality, 0 to 1. */
  quality: number;
}

/** Starts drawing `pages` of the PDF in `file`; each worker reads the file itself, so no bytes are copied here. */
export function drawPagePictures(file: Blob, pages: number[], options: PictureOptions): PictureRun {
  const shares = drawers.map((_, index) => pages.filter((_, k) => k % DRAWERS === index)).filter((share) => share.length > 0);
  const runs = shares.map((share, index) => drawOn(index, file, share, { ...options, pixelsOf: pages[0] ?? null }));
  let taken = 0;
  return {
    async next() {
      if (taken >= pages.length) return null;
      const picture = await runs[taken % runs.length].next();
      if (picture) taken += 1;
      return picture;
    },
    stop: () => runs.forEach((run) => run.stop()),
  };
}

function drawOn(index: number, file: Blob, pages: number[], { scale, quality, pixelsOf }: PictureOptions & { pixelsOf: number | null }): PictureRun {
  const id = ++lastId;
  const current = drawer(index);
  const ready: Array<PagePicture | null | Error> = [];
  let waiting: ((item: PagePicture | null | Error) => void) | null = null;
  let over = false;

  const deliver = (item: PagePicture | null | Error) => {
    if (waiting) {
      const wake = waiting;
      waiting = null;
      wake(item);
    } else ready.push(item);
  };
  const finish = (item: null | Error) => {
    if (over) return;
    over = true;
    current.removeEventListener("message", onMessage);
    current.removeEventListener("error", onError);
    deliver(item);
  };
  const onMessage = ({ data }: MessageEvent<PagePicturesAnswer>) => {
    if (data.id !== id) return;
    if (data.kind === "page") deliver({ page: data.page, jpeg: data.jpeg, pixels: data.pixels });
    else finish(data.kind === "end" ? null : new Error(data.error));
  };
  const onError = (event: Event) => {
    event.preventDefault();
    if (drawers[index] === current) drawers[index] = null;
    current.terminate();
    finish(new Error("The page-picture worker failed"));
  };
  current.addEventListener("message", onMessage);
  current.addEventListener("error", onError);
  const request: PagePicturesRequest = { kind: "draw", id, file, pages, scale, quality, pixelsOf };
  current.postMessage(request);

  return {
    async next() {
      const item = ready.length > 0 ? ready.shift()! : over ? null : await new Promise<PagePicture | null | Error>((wake) => (waiting = wake));
      if (item instanceof Error) throw item;
      return item;
    },
    stop() {
      if (over) return;
      current.postMessage({ kind: "stop", id } satisfies PagePicturesRequest);
      for (const item of ready.splice(0)) if (item && !(item instanceof Error)) item.pixels?.close();
      finish(null);
    },
  };
}
