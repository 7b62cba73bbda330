// What the page and the page-picture worker say to each other. One request draws a run of a PDF's
// pages; the worker answers each page as soon as its picture is encoded, then once more when the run
// ends, so the page can read one page while the next is drawn.

export interface PictureRequest {
  kind: "draw";
  id: number;
  /** The PDF, read by the worker: handing a file over shares it without copying its bytes. */
  file: Blob;
  /** Page numbers from 1, rising, drawn in this order; the run ends at the first one past the document's end. */
  pages: number[];
  /** Pixels per PDF point. */
  scale: number;
  /** JPEG quality, 0 to 1. */
  quality: number;
  /** The page whose pixels come back with its picture, if any. */
  pixelsOf: number | null;
}

/** Pages not yet drawn are left out; the run then ends with its last answer. */
export interface StopRequest {
  kind: "stop";
  id: number;
}

export type PagePicturesRequest = PictureRequest | StopRequest;

export interface PagePicture {
  page: number;
  jpeg: Blob;
  /** The pixels as drawn (the run's first page only), for the previews made on the page. */
  pixels?: ImageBitmap;
}

export type PagePicturesAnswer = ({ kind: "page" } & PagePicture & { id: number }) | { kind: "end"; id: number } | { kind: "failed"; id: number; error: string };
