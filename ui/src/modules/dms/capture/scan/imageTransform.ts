// Rotation in quarter turns, a mirror in the image's own axes and a colour filter, drawn on a canvas.
import { decodeImage, makeCanvas, sourceSize, type PictureSource } from "../previews/canvasImages";
import { filterPixels } from "./scanFilters";

export type Rotation = 0 | 90 | 180 | 270;

/** A quarter-turn rotation turned on by `by` degrees (a multiple of 90, either way). */
export const turn = (rotation: Rotation, by: number) => ((((rotation + by) % 360) + 360) % 360) as Rotation;

export interface TransformPlan {
  width: number;
  height: number;
  /** Canvas transform (a, b, c, d, e, f) under which the source is drawn at (0, 0). */
  matrix: [number, number, number, number, number, number];
}

/** Mirror first (left to right, in the source's axes), then the turn about the canvas centre. */
export function transformPlan(width: number, height: number, rotation: Rotation, flipped: boolean): TransformPlan {
  const swap = rotation === 90 || rotation === 270;
  const cw = swap ? height : width;
  const ch = swap ? width : height;
  const rad = (rotation * Math.PI) / 180;
  const cos = Math.round(Math.cos(rad));
  const sin = Math.round(Math.sin(rad));
  const m = flipped ? -1 : 1;
  // p' = R · (M · (p − centre)) + canvas centre
  const a = cos * m;
  const b = sin * m;
  const c = -sin;
  const d = cos;
  const e = cw / 2 - (a * width) / 2 - (c * height) / 2;
  const f = ch / 2 - (b * width) / 2 - (d * height) / 2;
  return { width: cw, height: ch, matrix: [a, b, c, d, e, f] };
}

let filterSupport: boolean | null = null;

/** Whether this canvas honours `filter` (WebKitGTK's may ignore it): tried once on one pixel. */
export function canvasFilterWorks(): boolean {
  if (filterSupport !== null) return filterSupport;
  const ctx = makeCanvas(1, 1).getContext("2d", { willReadFrequently: true });
  if (!ctx || !("filter" in ctx)) return (filterSupport = false);
  ctx.filter = "grayscale(1)";
  ctx.fillStyle = "#f00";
  ctx.fillRect(0, 0, 1, 1);
  const [r, g, b] = ctx.getImageData(0, 0, 1, 1).data;
  filterSupport = ctx.filter === "grayscale(1)" && Math.abs(r - g) < 8 && Math.abs(g - b) < 8;
  return filterSupport;
}

export function drawTransformed(source: PictureSource, width: number, height: number, rotation: Rotation, flipped: boolean, filterCss: string): HTMLCanvasElement {
  const plan = transformPlan(width, height, rotation, flipped);
  const canvas = makeCanvas(plan.width, plan.height);
  const ctx = canvas.getContext("2d", { willReadFrequently: true });
  if (!ctx) throw new Error("no 2D canvas");
  const filtered = filterCss !== "none" && filterCss !== "";
  const native = filtered && canvasFilterWorks();
  if (native) ctx.filter = filterCss;
  ctx.setTransform(...plan.matrix);
  ctx.drawImage(source, 0, 0, width, height);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  if (filtered && !native) {
    const image = ctx.getImageData(0, 0, plan.width, plan.height);
    filterPixels(image.data, filterCss);
    ctx.putImageData(image, 0, 0);
  }
  return canvas;
}

export function captureVideoFrame(options: { video: HTMLVideoElement; rotation: Rotation; flipped: boolean; filterCss: string }): string {
  const { width, height } = sourceSize(options.video);
  const canvas = drawTransformed(options.video, width || 1280, height || 720, options.rotation, options.flipped, options.filterCss);
  return canvas.toDataURL("image/jpeg", 1);
}

export async function applyImageTransform(options: {
  src: string;
  rotation: Rotation;
  flipped: boolean;
  filterCss: string;
  format?: string;
  quality?: number;
}): Promise<string> {
  const image = await decodeImage(options.src);
  const canvas = drawTransformed(image, image.naturalWidth, image.naturalHeight, options.rotation, options.flipped, options.filterCss);
  return canvas.toDataURL(options.format ?? "image/jpeg", options.quality ?? 0.95);
}
