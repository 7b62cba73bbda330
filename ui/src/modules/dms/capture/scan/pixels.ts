// Plain RGBA pixel buffers, so the imaging rules run without a canvas.
export interface Pixels {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

export const emptyPixels = (width: number, height: number): Pixels => ({ width, height, data: new Uint8ClampedArray(width * height * 4) });

/** Turned a quarter clockwise: the source's bottom-left lands top-left. */
export function rotateClockwise(src: Pixels): Pixels {
  const out = emptyPixels(src.height, src.width);
  for (let y = 0; y < src.height; y++) {
    for (let x = 0; x < src.width; x++) {
      const from = (y * src.width + x) * 4;
      const to = (x * out.width + (src.height - 1 - y)) * 4;
      out.data.set(src.data.subarray(from, from + 4), to);
    }
  }
  return out;
}
