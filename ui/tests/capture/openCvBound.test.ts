import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// A stand-in for opencv.js whose runtime loads but never says it is initialised.
function stallOpenCv() {
  const script = document.head.querySelector<HTMLScriptElement>('script[src="/opencv.js"]');
  if (!script) throw new Error("opencv.js was not asked for");
  (globalThis as { cv?: object }).cv = {};
  script.onload?.(new Event("load"));
}

describe("OpenCV that never initialises", () => {
  beforeEach(() => {
    vi.resetModules();
    vi.useFakeTimers();
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    delete (globalThis as { cv?: object }).cv;
    document.head.querySelectorAll("script").forEach((script) => script.remove());
  });

  it("gives detection no corners once the bound has passed, and the camera tools stop waiting", async () => {
    const { detectDocumentCorners } = await import("../../src/modules/dms/capture/scan/detectCorners");
    const { loadOpenCv, OPENCV_READY_BOUND_MS } = await import("../../src/modules/dms/capture/scan/loadOpenCv");
    const detection = detectDocumentCorners("data:image/jpeg;base64,AA");
    const tools = loadOpenCv();
    stallOpenCv();
    let settled = false;
    void detection.then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(OPENCV_READY_BOUND_MS - 1);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await detection).toBeNull();
    expect(await tools).toBe(false);
  });
});
