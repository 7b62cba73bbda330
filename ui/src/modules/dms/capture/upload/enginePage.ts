// The rendered first page every reader hands back, and the grey page of a file that cannot be shown.
import { canvasFontsReady, makeCanvas } from "../previews/canvasImages";
import { COLOURS } from "../../../../kit/tokens";

export interface FileMetadata {
  fileName: string;
  fileSize: number;
  fileType: string;
  dimensions?: { width: number; height: number };
  pageCount?: number;
  createdAt: string;
}

export interface EngineResult {
  /** 10 × 10 JPEG of the page. */
  preview: string;
  /** The whole first page (an image file: the file itself). */
  previewFull: string;
  ocrText: string;
  /** "ocr": recognised in the pictures of the file; "file": the file's own text (or none). */
  textFrom: "ocr" | "file";
  /**
   * Recognition failed: `ocrText` holds only the pages read before `page` (a scan's page, from 1),
   * or nothing when there is no page.
   */
  ocrFailed?: { page?: number };
  metadata: FileMetadata;
}

export const PAGE_WIDTH = 794;
export const PAGE_HEIGHT = 1123;

export function metadataOf(file: File, extra: Partial<FileMetadata> = {}): FileMetadata {
  return { fileName: file.name, fileSize: file.size, fileType: file.type, createdAt: new Date().toISOString(), ...extra };
}

export function tinyPreview(source: CanvasImageSource): string {
  const canvas = makeCanvas(10, 10);
  const ctx = canvas.getContext("2d");
  if (!ctx) return "";
  ctx.drawImage(source, 0, 0, 10, 10);
  return canvas.toDataURL("image/jpeg", 0.8);
}

export function finishEngineResult(canvas: HTMLCanvasElement, file: File, { pageCount, ocrText }: { pageCount?: number; ocrText: string }): EngineResult {
  return { previewFull: canvas.toDataURL("image/jpeg", 0.92), preview: tinyPreview(canvas), ocrText, textFrom: "file", metadata: metadataOf(file, { pageCount }) };
}

export function unavailablePreview(label: string): string {
  const escaped = label.replace(/[<>&"]/g, (c) => `&#${c.charCodeAt(0)};`);
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="210" height="297" viewBox="0 0 210 297">` +
    `<rect width="210" height="297" rx="6" fill="${COLOURS.grey100}"/>` +
    `<text x="105" y="145" text-anchor="middle" font-family="sans-serif" font-size="28" fill="${COLOURS.grey300}">${escaped}</text>` +
    `<text x="105" y="170" text-anchor="middle" font-family="sans-serif" font-size="11" fill="${COLOURS.faint}">Preview unavailable</text></svg>`;
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
}

export function unavailableResult(file: File, label: string, fileType = file.type): EngineResult {
  const page = unavailablePreview(label);
  return { preview: page, previewFull: page, ocrText: "", textFrom: "file", metadata: metadataOf(file, { fileType }) };
}

/** A white A4 page drawn at twice its CSS size; the context is scaled so drawing uses page units. */
export async function whitePage(): Promise<{ canvas: HTMLCanvasElement; ctx: CanvasRenderingContext2D }> {
  await canvasFontsReady();
  const canvas = makeCanvas(PAGE_WIDTH * 2, PAGE_HEIGHT * 2);
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("no 2D canvas");
  ctx.scale(2, 2);
  ctx.fillStyle = COLOURS.surface;
  ctx.fillRect(0, 0, PAGE_WIDTH, PAGE_HEIGHT);
  return { canvas, ctx };
}
