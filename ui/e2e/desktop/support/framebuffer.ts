// Reads the test display's screen straight from the framebuffer file Xvfb keeps (its -fbdir, in
// XWD form): a look at a few pixels costs one file read, where a screenshot cost two image tools
// and a PNG, and the suite looks several times a second while it waits.
import { open } from "node:fs/promises";

/** Means of a rectangle's red, green and blue, their mean, and its darkest channel (each 0 to 1). */
export interface RectStats {
  r: number;
  g: number;
  b: number;
  mean: number;
  min: number;
}

interface Layout {
  width: number;
  height: number;
  dataOffset: number;
  bytesPerLine: number;
  littleEndian: boolean;
  masks: [number, number, number];
}

const HEADER_BYTES = 100;
const COLOUR_ENTRY_BYTES = 12;

function layoutOf(header: Buffer): Layout {
  const field = (index: number) => header.readUInt32BE(index * 4);
  if (field(11) !== 32) throw new Error(`framebuffer: ${field(11)} bits a pixel, not 32`);
  return {
    width: field(4),
    height: field(5),
    dataOffset: field(0) + field(19) * COLOUR_ENTRY_BYTES,
    bytesPerLine: field(12),
    littleEndian: field(7) === 0,
    masks: [field(14), field(15), field(16)],
  };
}

const channel = (pixel: number, mask: number) => {
  const shift = 31 - Math.clz32(mask & -mask);
  return ((pixel & mask) >>> shift) / (mask >>> shift);
};

/** The stats of the screen's rectangle at (x, y), cut to the screen. */
export async function readRect(file: string, x: number, y: number, width: number, height: number): Promise<RectStats> {
  const handle = await open(file, "r");
  try {
    const header = Buffer.alloc(HEADER_BYTES);
    await handle.read(header, 0, HEADER_BYTES, 0);
    const layout = layoutOf(header);
    const left = Math.max(0, x);
    const top = Math.max(0, y);
    const right = Math.min(layout.width, x + width);
    const bottom = Math.min(layout.height, y + height);
    if (right <= left || bottom <= top) throw new Error(`framebuffer: ${width}x${height}+${x}+${y} is off the screen`);
    const row = Buffer.alloc((right - left) * 4);
    const sums = [0, 0, 0];
    let min = 1;
    for (let line = top; line < bottom; line++) {
      await handle.read(row, 0, row.length, layout.dataOffset + line * layout.bytesPerLine + left * 4);
      for (let at = 0; at < row.length; at += 4) {
        const pixel = layout.littleEndian ? row.readUInt32LE(at) : row.readUInt32BE(at);
        layout.masks.forEach((mask, index) => {
          const value = channel(pixel, mask);
          sums[index] += value;
          if (value < min) min = value;
        });
      }
    }
    const count = (right - left) * (bottom - top);
    const [r, g, b] = sums.map((sum) => sum / count);
    return { r, g, b, mean: (r + g + b) / 3, min };
  } finally {
    await handle.close();
  }
}
