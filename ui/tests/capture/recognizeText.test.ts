import { beforeEach, describe, expect, it, vi } from "vitest";

const createWorker = vi.fn();
vi.mock("tesseract.js", () => ({ createWorker }));

const worker = { recognize: vi.fn(async () => ({ data: { text: "  Facture n° 12\n", confidence: 87 } })) };

describe("recognizeText", () => {
  beforeEach(() => {
    vi.resetModules();
    createWorker.mockReset();
  });

  it("creates one recogniser for concurrent callers, from the bundled files", async () => {
    let finish!: (w: typeof worker) => void;
    createWorker.mockReturnValue(new Promise((resolve) => (finish = resolve)));
    const { recognizeText } = await import("../../src/modules/dms/capture/ocr/recognizeText");
    const both = Promise.all([recognizeText("data:image/png;base64,AA"), recognizeText("data:image/png;base64,BB")]);
    finish(worker);
    expect(await both).toEqual([
      { text: "Facture n° 12", confidence: 0.87 },
      { text: "Facture n° 12", confidence: 0.87 },
    ]);
    expect(createWorker).toHaveBeenCalledTimes(1);
    const [langs, , options] = createWorker.mock.calls[0];
    expect(langs).toEqual(["eng", "fra"]);
    expect(options).toMatchObject({ cacheMethod: "none", workerBlobURL: false, langPath: expect.stringMatching(/\/vendor\/ocr\/lang$/) });
  });

  it("retries after a failed creation", async () => {
    createWorker.mockRejectedValueOnce(new Error("no language data")).mockResolvedValue(worker);
    const { recognizeText } = await import("../../src/modules/dms/capture/ocr/recognizeText");
    await expect(recognizeText("data:,")).rejects.toThrow("no language data");
    await expect(recognizeText("data:,")).resolves.toMatchObject({ text: "Facture n° 12" });
    await recognizeText("data:,");
    expect(createWorker).toHaveBeenCalledTimes(2);
  });

  it("fails a creation whose language data does not load, then retries once it does", async () => {
    // The library never settles its creation then: it only tells its error handler.
    createWorker.mockImplementationOnce((_langs, _oem, options: { errorHandler: (error: string) => void }) => {
      queueMicrotask(() => options.errorHandler("TypeError: Failed to fetch"));
      return new Promise(() => undefined);
    });
    createWorker.mockResolvedValue(worker);
    const { recognizeText } = await import("../../src/modules/dms/capture/ocr/recognizeText");
    await expect(recognizeText("data:,")).rejects.toThrow("Failed to fetch");
    await expect(recognizeText("data:,")).resolves.toMatchObject({ text: "Facture n° 12" });
    expect(createWorker).toHaveBeenCalledTimes(2);
  });
});
