// The viewer window's geometry rules. Settings hold logical pixels; the shell speaks physical ones.
import { PIP_CORNER_MARGIN, defaultPipSettings, type PipSettings } from "../records";
import type { Position, Size } from "../../bridge";

export const WIDTH_RANGE = { min: 200, max: 1920 } as const;
export const HEIGHT_RANGE = { min: 120, max: 1080 } as const;
export const RATIO_TOLERANCE = 3;
export const RATIO_GUARD_MS = 250;
const FALLBACK_SCREEN: Size = { width: 1920, height: 1080 };

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

/** A typed size: 0 or not a number gives the fallback, then the range applies. */
function readTyped(text: string, fallback: number, range: { min: number; max: number }): number {
  const value = Number(text.trim());
  const usable = Number.isFinite(value) && value !== 0 ? value : fallback;
  return Math.round(clamp(usable, range.min, range.max));
}

/** A usable width / height ratio, or null (a picture not yet measured, a zero side). */
export function usableRatio(width: number, height: number): number | null {
  return width > 0 && height > 0 && Number.isFinite(width / height) ? width / height : null;
}

/** Height for a width in ratio mode; never zero or NaN. */
export function heightForRatio(width: number, ratio: number): number {
  return Math.max(1, Math.round(width / ratio));
}

export function commitWidth(text: string, settings: PipSettings, fileRatio: number): Size {
  const width = readTyped(text, defaultPipSettings.windowWidth, WIDTH_RANGE);
  const height = settings.sizeMode === "ratio" ? heightForRatio(width, fileRatio) : settings.windowHeight;
  return { width, height };
}

export function commitHeight(text: string): number {
  return readTyped(text, defaultPipSettings.windowHeight, HEIGHT_RANGE);
}

/** In ratio mode, the logical size a resize should be corrected to; null when it is close enough. */
export function ratioCorrection(physical: Size, scale: number, fileRatio: number): Size | null {
  const width = Math.round(physical.width / scale);
  const height = Math.round(physical.height / scale);
  const target = heightForRatio(width, fileRatio);
  return Math.abs(height - target) > RATIO_TOLERANCE ? { width, height: target } : null;
}

export type Corner = "top-left" | "top-right" | "bottom-left" | "bottom-right";

/** Logical screen size from the monitor's physical one; 1920 × 1080 when it cannot be read. */
export function logicalScreen(monitorSize: Size | null | undefined, scale: number): Size {
  if (!monitorSize || !(monitorSize.width > 0) || !(monitorSize.height > 0)) return FALLBACK_SCREEN;
  return { width: monitorSize.width / scale, height: monitorSize.height / scale };
}

/** A window size that stays on the screen: each side at most the screen's, in logical pixels. */
export function fitToScreen(size: Size, screen: Size): Size {
  return { width: Math.min(size.width, Math.floor(screen.width)), height: Math.min(size.height, Math.floor(screen.height)) };
}

export function snapTarget(corner: Corner, screen: Size, window: Size): Position {
  const m = PIP_CORNER_MARGIN;
  const right = screen.width - window.width - m;
  const bottom = screen.height - window.height - m;
  switch (corner) {
    case "top-left":
      return { x: m, y: m };
    case "top-right":
      return { x: right, y: m };
    case "bottom-left":
      return { x: m, y: bottom };
    case "bottom-right":
      return { x: right, y: bottom };
  }
}

export const toPhysicalSize = (size: Size, scale: number): Size => ({
  width: Math.round(size.width * scale),
  height: Math.round(size.height * scale),
});

export const toPhysicalPosition = (position: Position, scale: number): Position => ({
  x: Math.round(position.x * scale),
  y: Math.round(position.y * scale),
});

/** The default window size, other settings kept. */
export const resetSize = (settings: PipSettings): PipSettings => ({
  ...settings,
  windowWidth: defaultPipSettings.windowWidth,
  windowHeight: defaultPipSettings.windowHeight,
});
