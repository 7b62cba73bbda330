// Pointer rules of the capture and edit views: pinch zoom, pan, corner and rectangle handles.
import type { Point } from "./corners";
import type { CropRect } from "./cropToRect";

export const MIN_ZOOM = 1;
export const MAX_ZOOM = 4;
export const MIN_RECT_PERCENT = 5;

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

export const clampZoom = (zoom: number) => clamp(zoom, MIN_ZOOM, MAX_ZOOM);

/** Two pointers: the zoom follows the ratio of their new distance to the previous one. */
export function pinchZoom(zoom: number, previousDistance: number, distance: number): number {
  if (!(previousDistance > 0)) return zoom;
  return clampZoom((zoom * distance) / previousDistance);
}

/** Pan stays within the zoomed overflow; at zoom 1 there is none. */
export function clampPan(pan: Point, zoom: number, containerWidth: number, containerHeight: number): Point {
  if (zoom <= 1) return { x: 0, y: 0 };
  const maxX = (containerWidth * (zoom - 1)) / 2;
  const maxY = (containerHeight * (zoom - 1)) / 2;
  return { x: clamp(pan.x, -maxX, maxX), y: clamp(pan.y, -maxY, maxY) };
}

export const clampCorner = (p: Point, width: number, height: number): Point => ({ x: clamp(p.x, 0, width), y: clamp(p.y, 0, height) });

export type RectHandle = "tl" | "tr" | "br" | "bl";

/** Moves one corner of the rectangle to the pointer (percent); the opposite corner stays put. */
export function dragRectHandle(rect: CropRect, handle: RectHandle, pointer: Point): CropRect {
  let left = rect.x;
  let top = rect.y;
  let right = rect.x + rect.w;
  let bottom = rect.y + rect.h;
  if (handle === "tl" || handle === "bl") left = clamp(pointer.x, 0, right - MIN_RECT_PERCENT);
  else right = clamp(pointer.x, left + MIN_RECT_PERCENT, 100);
  if (handle === "tl" || handle === "tr") top = clamp(pointer.y, 0, bottom - MIN_RECT_PERCENT);
  else bottom = clamp(pointer.y, top + MIN_RECT_PERCENT, 100);
  return { x: left, y: top, w: right - left, h: bottom - top };
}

/** Scale that keeps a quarter-turned image inside the view. */
export function preRotationScale(viewWidth: number, viewHeight: number, preRotation: number): number {
  if (preRotation !== 90 && preRotation !== 270) return 1;
  if (!(viewWidth > 0 && viewHeight > 0)) return 1;
  return Math.min(viewWidth / viewHeight, viewHeight / viewWidth);
}

/** The largest box of the picture's own aspect ratio that fits the view; nothing before both are known. */
export function containedSize(imageWidth: number, imageHeight: number, viewWidth: number, viewHeight: number): { width: number; height: number } {
  if (!(imageWidth > 0 && imageHeight > 0 && viewWidth > 0 && viewHeight > 0)) return { width: 0, height: 0 };
  const scale = Math.min(viewWidth / imageWidth, viewHeight / imageHeight);
  return { width: imageWidth * scale, height: imageHeight * scale };
}

export interface ScreenBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/**
 * Where a pointer falls in a box's own unturned pixels, the box being drawn scaled and turned by a
 * quarter-turn `rotation` about its centre; `bounds` is its on-screen bounding box, `size` its laid-out size.
 */
export function pointInTurnedBox(pointer: Point, bounds: ScreenBox, size: { width: number; height: number }, rotation: number): Point {
  const scale = (bounds.width + bounds.height) / (size.width + size.height);
  if (!(scale > 0)) return { x: 0, y: 0 };
  const dx = (pointer.x - (bounds.left + bounds.width / 2)) / scale;
  const dy = (pointer.y - (bounds.top + bounds.height / 2)) / scale;
  const quarter = ((Math.round(rotation / 90) % 4) + 4) % 4;
  const cos = [1, 0, -1, 0][quarter];
  const sin = [0, 1, 0, -1][quarter];
  return { x: dx * cos + dy * sin + size.width / 2, y: -dx * sin + dy * cos + size.height / 2 };
}
