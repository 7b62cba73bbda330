// Canvas steps shared by images, video frames and rendered pages.
import { JPEG_QUALITY, THUMB_SIZE } from "./previewTypes";
import { COLOURS, FONTS } from "../../../../kit/tokens";

export type PictureSource = HTMLImageElement | HTMLVideoElement | HTMLCanvasElement;

export function makeCanvas(width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

export function sourceSize(source: PictureSource): { width: number; height: number } {
  if (source instanceof HTMLImageElement) return { width: source.naturalWidth, height: source.naturalHeight };
  if (source instanceof HTMLVideoElement) return { width: source.videoWidth, height: source.videoHeight };
  return { width: source.width, height: source.height };
}

/** Scaled down to maxWidth, never enlarged; null for a source without size. */
export function scaledSize(width: number, height: number, maxWidth: number): { width: number; height: number } | null {
  if (width <= 0 || height <= 0) return null;
  const scale = width > maxWidth ? maxWidth / width : 1;
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

export function canvasToBlob(canvas: HTMLCanvasElement, type: string, quality?: number): Promise<Blob | null> {
  return new Promise((resolve) => {
    try {
      canvas.toBlob((blob) => resolve(blob && blob.size > 0 ? blob : null), type, quality);
    } catch {
      resolve(null);
    }
  });
}

export async function scaleToJpeg(source: PictureSource, maxWidth: number): Promise<Blob | null> {
  const { width, height } = sourceSize(source);
  const size = scaledSize(width, height, maxWidth);
  if (!size) return null;
  const canvas = makeCanvas(size.width, size.height);
  const ctx = canvas.getContext("2d");
  if (!ctx) return null;
  ctx.drawImage(source, 0, 0, size.width, size.height);
  return canvasToBlob(canvas, "image/jpeg", JPEG_QUALITY);
}

/** The source covering the 20 × 20 square, centred; white ground only when asked. */
export function coverThumb(source: PictureSource, ground: "white" | "transparent"): string | null {
  const { width, height } = sourceSize(source);
  if (width <= 0 || height <= 0) return null;
  const canvas = makeCanvas(THUMB_SIZE, THUMB_SIZE);
  const ctx = canvas.getContext("2d");
  if (!ctx) return null;
  if (ground === "white") {
    ctx.fillStyle = COLOURS.surface;
    ctx.fillRect(0, 0, THUMB_SIZE, THUMB_SIZE);
  }
  const scale = Math.max(THUMB_SIZE / width, THUMB_SIZE / height);
  const w = width * scale;
  const h = height * scale;
  ctx.drawImage(source, (THUMB_SIZE - w) / 2, (THUMB_SIZE - h) / 2, w, h);
  return canvas.toDataURL("image/png");
}

export function decodeImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("the image could not be decoded"));
    image.src = url;
  });
}

/** Decodes a file through a temporary object URL, released whatever happens. */
export async function withObjectUrl<T>(file: Blob, read: (url: string) => Promise<T>): Promise<T> {
  const url = URL.createObjectURL(file);
  try {
    return await read(url);
  } finally {
    URL.revokeObjectURL(url);
  }
}

let fontsReady: Promise<void> | null = null;

/** Canvas text draws in a fallback face until the bundled faces are loaded; wait for them once. */
export function canvasFontsReady(): Promise<void> {
  fontsReady ??= Promise.all(
    [`700 20px ${FONTS.display}`, `500 20px ${FONTS.display}`, `400 20px ${FONTS.display}`, `400 13px ${FONTS.monoLight}`, `500 13px ${FONTS.monoLight}`].map((font) =>
      document.fonts ? document.fonts.load(font).catch(() => []) : Promise.resolve([]),
    ),
  ).then(() => undefined);
  return fontsReady;
}
