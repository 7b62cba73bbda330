// PDF.js's canvas and filter makers for a worker, which has no document: scratch canvases are
// offscreen ones, and filters (which PDF.js builds as SVG elements) are left out, as PDF.js's own
// worker drawing does.

type Drawn = { canvas: OffscreenCanvas | null; context: OffscreenCanvasRenderingContext2D | null };

export class OffscreenCanvasFactory {
  create(width: number, height: number): Drawn {
    if (width <= 0 || height <= 0) throw new Error("Invalid canvas size");
    const canvas = new OffscreenCanvas(width, height);
    return { canvas, context: canvas.getContext("2d", { willReadFrequently: true }) };
  }

  reset(drawn: Drawn, width: number, height: number): void {
    if (!drawn.canvas) throw new Error("Canvas is not specified");
    drawn.canvas.width = width;
    drawn.canvas.height = height;
  }

  destroy(drawn: Drawn): void {
    if (drawn.canvas) drawn.canvas.width = drawn.canvas.height = 0;
    drawn.canvas = null;
    drawn.context = null;
  }

  getNoAlphaContext(canvas: OffscreenCanvas): OffscreenCanvasRenderingContext2D | null {
    return canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  }
}

const none = () => "none";

export class NoFilterFactory {
  addFilter = none;
  addHCMFilter = none;
  addAlphaFilter = none;
  addLuminosityFilter = none;
  addKnockoutFilter = none;
  addHighlightHCMFilter = none;
  addSelectionHCMFilter = none;
  addSelectionFilter = none;
  createSelectionStyle = () => null;
  destroy = () => undefined;
}
