import { afterEach, describe, expect, it, vi } from "vitest";
import { FONTS } from "../../src/kit/tokens";
import { scaledSize } from "../../src/modules/dms/capture/previews/canvasImages";
import { generatePreviews } from "../../src/modules/dms/capture/previews/generatePreviews";
import { FIRST_FRAME_TIMEOUT_MS, imageBlurThumb, SEEK_TIMEOUT_MS, videoPreviews, videoSeekTime } from "../../src/modules/dms/capture/previews/imagePreviews";
import { cardMetrics } from "../../src/modules/dms/capture/previews/placeholderCard";
import { installFakeCanvas } from "./fakeCanvas";

const fileOf = (name: string, type: string, size = 10) => {
  const file = new File(["x"], name, { type });
  Object.defineProperty(file, "size", { value: size });
  return file;
};

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("card geometry", () => {
  it.each([
    [300, { inset: 18, radius: 12, labelSize: 54, nameSize: 15, nameChars: 36 }],
    [800, { inset: 48, radius: 32, labelSize: 144, nameSize: 40, nameChars: 36 }],
    [2500, { inset: 150, radius: 100, labelSize: 450, nameSize: 125, nameChars: 36 }],
  ])("at %i pixels", (width, metrics) => {
    expect(cardMetrics(width)).toEqual(metrics);
  });

  it.each([
    [640, 480, 300, { width: 300, height: 225 }],
    [640, 480, 800, { width: 640, height: 480 }],
    [640, 480, 2500, { width: 640, height: 480 }],
    [1200, 900, 800, { width: 800, height: 600 }],
    [5000, 1, 300, { width: 300, height: 1 }],
    [0, 480, 300, null],
  ])("%i × %i scaled to at most %i wide", (w, h, max, size) => {
    expect(scaledSize(w, h, max)).toEqual(size);
  });
});

describe("generatePreviews", () => {
  it("makes nothing at all for a file over 200 MiB", async () => {
    const canvas = installFakeCanvas();
    expect(await generatePreviews(fileOf("big.bin", "application/zip", 209_715_201))).toEqual({ thumb_b64: null, blobs: {} });
    expect(canvas.canvases).toEqual([]);
  });

  it("draws the card at every size with the long name cut, and a three-letter thumbnail", async () => {
    const canvas = installFakeCanvas();
    const set = await generatePreviews(fileOf("budget-2024-final-version-for-the-board.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", 209_715_200));
    expect(Object.keys(set.blobs)).toEqual(["sm", "md", "lg", "xl"]);
    expect(await set.blobs.xl!.text()).toBe("2500x2750");
    const smTexts = canvas.texts.get(canvas.canvases[0])!;
    expect(smTexts.map((t) => t.text)).toEqual(["XLSX", "budget-2024-final-version-for-the-b…"]);
    expect(smTexts[0]).toMatchObject({ x: 150, y: 330 * 0.46, fill: "#16a34a", font: `700 54px ${FONTS.display}` });
    expect(canvas.texts.get(canvas.canvases.at(-1)!)!.map((t) => t.text)).toEqual(["XLS"]);
    expect(set.thumb_b64).toBe("data:image/png;fake,20x20");
  });

  it("gives README without a type its grey card and a FIL thumbnail, not its name as a kind", async () => {
    const canvas = installFakeCanvas();
    await generatePreviews(fileOf("README", ""));
    expect(canvas.texts.get(canvas.canvases.at(-1)!)).toEqual([expect.objectContaining({ text: "FIL", fill: "#6b7280" })]);
  });

  it("skips the image thumbnail above 50 MiB without decoding", async () => {
    const createUrl = vi.spyOn(URL, "createObjectURL");
    expect(await imageBlurThumb(fileOf("big.png", "image/png", 52_428_801))).toBeNull();
    expect(createUrl).not.toHaveBeenCalled();
  });
});

describe("video waits", () => {
  it.each([
    [0.5, null],
    [0.6, null],
    [1, 0.25],
    [2, 0.5],
    [Infinity, null],
  ])("a clip of %s s is read at %s", (duration, at) => {
    expect(videoSeekTime(duration)).toBe(at);
  });

  function stubVideo(duration: number, firesLoaded: boolean) {
    const revoke = vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
    vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:clip");
    const real = document.createElement.bind(document);
    vi.spyOn(document, "createElement").mockImplementation((tag: string) => {
      const element = real(tag);
      if (tag === "video") {
        Object.defineProperty(element, "duration", { value: duration });
        Object.defineProperty(element, "load", { value: () => undefined });
        if (firesLoaded) queueMicrotask(() => element.dispatchEvent(new Event("loadeddata")));
      }
      return element;
    });
    return revoke;
  }

  it.each([
    ["no first frame", false, 60, FIRST_FRAME_TIMEOUT_MS],
    ["a seek that never completes", true, 5, SEEK_TIMEOUT_MS],
  ])("%s fails the video after its wait and releases the URL", async (_case, firesLoaded, duration, wait) => {
    vi.useFakeTimers();
    const revoke = stubVideo(duration, firesLoaded);
    let settled = false;
    const result = videoPreviews(fileOf("clip.webm", "video/webm")).finally(() => (settled = true));
    await vi.advanceTimersByTimeAsync(wait - 1);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await result).toEqual({ thumb_b64: null, blobs: {} });
    expect(revoke).toHaveBeenCalledWith("blob:clip");
  });
});

