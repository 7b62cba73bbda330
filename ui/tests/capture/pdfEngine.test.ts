import { describe, expect, it, vi } from "vitest";
import { pdfEngine } from "../../src/modules/dms/capture/upload/engines";

const recognizeText = vi.fn();
vi.mock("../../src/modules/dms/capture/ocr/recognizeText", () => ({ recognizeText: (image: Blob) => recognizeText(image) }));
vi.mock("../../src/modules/dms/lib/pdfjs", () => ({
  openPdf: async () => ({ pageCount: 4, pageText: async () => "", renderPage: async () => undefined, close: async () => undefined }),
}));
// Four drawn pages of a scan without a text layer, each a JPEG named by its page.
vi.mock("../../src/modules/dms/lib/pagePictures", () => ({
  drawPagePictures: () => {
    let page = 0;
    return {
      next: async () => (page < 4 ? { page: ++page, jpeg: new Blob([`page ${page}`], { type: "image/jpeg" }), pixels: page === 1 ? { close: () => undefined } : undefined } : null),
      stop: () => undefined,
    };
  },
}));

describe("a scanned PDF whose third page fails recognition", () => {
  it("keeps the text of pages 1 and 2, says page 3 failed, and reads no page after it", async () => {
    recognizeText.mockImplementation(async (jpeg: Blob) => {
      const name = await jpeg.text();
      if (name === "page 3") throw new Error("recognition failed");
      return { text: `text of ${name}`, confidence: 0.9 };
    });
    const result = await pdfEngine(new File(["%PDF-1.4"], "releve.pdf", { type: "application/pdf" }), () => true);
    expect(result.ocrText).toBe("--- Page 1 ---\n\ntext of page 1\n\n--- Page 2 ---\n\ntext of page 2");
    expect(result.ocrFailed).toEqual({ page: 3 });
    expect(result.textFrom).toBe("ocr");
    expect(recognizeText).toHaveBeenCalledTimes(3);
  });
});
