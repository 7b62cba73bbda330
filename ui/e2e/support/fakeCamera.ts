// A camera picture for Chromium's fake capture device: one y4m frame of a white sheet, tilted,
// on a dark table.
import { writeFile } from "node:fs/promises";
import { join } from "node:path";

type Point = { x: number; y: number };

const inside = (p: Point, poly: Point[]) => {
  let hit = false;
  for (let i = 0, j = poly.length - 1; i < poly.length; j = i++) {
    const a = poly[i];
    const b = poly[j];
    if (a.y > p.y !== b.y > p.y && p.x < ((b.x - a.x) * (p.y - a.y)) / (b.y - a.y) + a.x) hit = !hit;
  }
  return hit;
};

/** Writes the frame into `dir` and answers its path and the sheet's corners (TL, TR, BR, BL). */
export async function writeSheetCamera(dir: string, width = 1280, height = 720): Promise<{ path: string; corners: Point[] }> {
  const corners = [
    { x: 470, y: 70 },
    { x: 840, y: 110 },
    { x: 800, y: 650 },
    { x: 420, y: 620 },
  ];
  const y = Buffer.alloc(width * height);
  for (let row = 0; row < height; row++)
    for (let col = 0; col < width; col++) y[row * width + col] = inside({ x: col + 0.5, y: row + 0.5 }, corners) ? 235 : 30 + ((row * 7 + col * 13) % 17);
  const chroma = Buffer.alloc((width / 2) * (height / 2), 128);
  const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\nFRAME\n`);
  const path = join(dir, "sheet.y4m");
  await writeFile(path, Buffer.concat([header, y, chroma, chroma]));
  return { path, corners };
}
