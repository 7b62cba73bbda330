// Plain RGBA pixel buffers, so the imaging rules run without a canvas.
export interface Pixels {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

export const emptyPixels = (width: number, height: number): Pixels => ({ width, height, data: new Uint8ClampedArray(width * height * 4) });
