// The drawn card of a file that has no picture of its own.
import type { FileFamilyStyle } from "../../../../kit/fileKindStyle";
import { COLOURS, FONTS } from "../../../../kit/tokens";

export interface CardMetrics {
  inset: number;
  radius: number;
  labelSize: number;
  nameSize: number;
  /** Most characters of the file name shown. */
  nameChars: number;
}

export function cardMetrics(width: number): CardMetrics {
  const nameSize = Math.max(11, Math.floor(width * 0.05));
  return {
    inset: Math.round(width * 0.06),
    radius: Math.max(8, Math.round(width * 0.04)),
    labelSize: Math.max(20, Math.floor(width * 0.18)),
    nameSize,
    nameChars: Math.max(8, Math.floor(width / (nameSize * 0.55))),
  };
}

/** A longer name shows its first max − 1 characters and "…". */
export function cutName(name: string, max: number): string {
  const chars = Array.from(name);
  return chars.length > max ? `${chars.slice(0, max - 1).join("")}…` : name;
}

export function drawPlaceholderCard(width: number, height: number, style: FileFamilyStyle, fileName: string, canvas: HTMLCanvasElement): boolean {
  const ctx = canvas.getContext("2d");
  if (!ctx) return false;
  const m = cardMetrics(width);
  ctx.fillStyle = COLOURS.surface;
  ctx.fillRect(0, 0, width, height);
  ctx.fillStyle = style.bg;
  ctx.beginPath();
  if (typeof ctx.roundRect === "function") ctx.roundRect(m.inset, m.inset, width - 2 * m.inset, height - 2 * m.inset, m.radius);
  else ctx.rect(m.inset, m.inset, width - 2 * m.inset, height - 2 * m.inset);
  ctx.fill();

  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  ctx.fillStyle = style.fg;
  ctx.font = `700 ${m.labelSize}px ${FONTS.display}`;
  ctx.fillText(style.label, width / 2, height * 0.46);
  ctx.fillStyle = COLOURS.muted;
  ctx.font = `500 ${m.nameSize}px ${FONTS.monoLight}`;
  ctx.fillText(cutName(fileName, m.nameChars), width / 2, height * 0.46 + m.labelSize * 0.95);
  return true;
}
