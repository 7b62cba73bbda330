// Between data URLs and pixel buffers, through a 2D canvas.
import { decodeImage, makeCanvas } from "../previews/canvasImages";
import type { Pixels } from "./pixels";

function context(canvas: HTMLCanvasElement): CanvasRenderingContext2D {
  const ctx = canvas.getContext("2d", { willReadFrequently: true });
  if (!ctx) throw new Error("no 2D canvas");
  return ctx;
}

/** The decoded image drawn on a canvas of its own size. */
export async function drawnCanvas(dataUrl: string): Promise<HTMLCanvasElement> {
  const image = await decodeImage(dataUrl);
  const canvas = makeCanvas(image.naturalWidth, image.naturalHeight);
  context(canvas).drawImage(image, 0, 0);
  return canvas;
}

export async function pixelsOf(dataUrl: string): Promise<Pixels> {
  const canvas = await drawnCanvas(dataUrl);
  const { data } = context(canvas).getImageData(0, 0, canvas.width, canvas.height);
  return { width: canvas.width, height: canvas.height, data };
}

export function canvasOf(pixels: Pixels): HTMLCanvasElement {
  const canvas = makeCanvas(pixels.width, pixels.height);
  context(canvas).putImageData(new ImageData(new Uint8ClampedArray(pixels.data), pixels.width, pixels.height), 0, 0);
  return canvas;
}

export const pngOf = (pixels: Pixels): string => canvasOf(pixels).toDataURL("image/png");
