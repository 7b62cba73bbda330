// A recording 2D canvas for jsdom, which has none: draw calls are kept, encodings are tagged blobs.
import { vi } from "vitest";

export interface DrawnText {
  text: string;
  x: number;
  y: number;
  font: string;
  fill: string;
}

export interface FakeCanvasLog {
  canvases: HTMLCanvasElement[];
  texts: Map<HTMLCanvasElement, DrawnText[]>;
}

export function installFakeCanvas(): FakeCanvasLog {
  const log: FakeCanvasLog = { canvases: [], texts: new Map() };
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(function (this: HTMLCanvasElement) {
    const canvas: HTMLCanvasElement = this as HTMLCanvasElement;
    log.canvases.push(canvas);
    const texts: DrawnText[] = [];
    log.texts.set(canvas, texts);
    const ctx = {
      canvas,
      fillStyle: "#000",
      font: "",
      textAlign: "start",
      textBaseline: "alphabetic",
      fillRect: () => undefined,
      beginPath: () => undefined,
      rect: () => undefined,
      roundRect: () => undefined,
      fill: () => undefined,
      drawImage: () => undefined,
      fillText(text: string, x: number, y: number) {
        texts.push({ text, x, y, font: ctx.font, fill: ctx.fillStyle });
      },
    };
    return ctx as unknown as CanvasRenderingContext2D;
  } as never);
  vi.spyOn(HTMLCanvasElement.prototype, "toBlob").mockImplementation(function (this: HTMLCanvasElement, done: BlobCallback, type?: string) {
    done(new Blob([`${this.width}x${this.height}`], { type: type ?? "image/png" }));
  });
  vi.spyOn(HTMLCanvasElement.prototype, "toDataURL").mockImplementation(function (this: HTMLCanvasElement, type?: string) {
    return `data:${type ?? "image/png"};fake,${this.width}x${this.height}`;
  });
  return log;
}
