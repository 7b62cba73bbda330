// The RECT crop: a part of the image given in percent of its size.
import { decodeImage, makeCanvas } from "../previews/canvasImages";

export interface CropRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export async function cropToRect(dataUrl: string, rect: CropRect): Promise<string> {
  const image = await decodeImage(dataUrl);
  const W = image.naturalWidth;
  const H = image.naturalHeight;
  const width = Math.max(1, Math.round((W * rect.w) / 100));
  const height = Math.max(1, Math.round((H * rect.h) / 100));
  const canvas = makeCanvas(width, height);
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("no 2D canvas");
  ctx.drawImage(image, (W * rect.x) / 100, (H * rect.y) / 100, width, height, 0, 0, width, height);
  return canvas.toDataURL("image/jpeg", 0.95);
}
