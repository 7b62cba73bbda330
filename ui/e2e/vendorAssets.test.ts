import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { afterEach, describe, expect, it, inject } from "vitest";
import { frameErrors, frameSeed, soon } from "./frame.session";
import { startApp, type App } from "./support/app";
import { UI_DIR } from "./support/buildUi";

// Served address → its source in node_modules. The server answers unknown paths with index.html,
// so only the bytes tell a bundled file from a missing one.
const VENDOR_PATHS: ReadonlyArray<readonly [string, string]> = [
  ["/opencv.js", "@techstark/opencv-js/dist/opencv.js"],
  ["/vendor/ocr/worker.min.js", "tesseract.js/dist/worker.min.js"],
  ["/vendor/ocr/core/tesseract-core-lstm.wasm.js", "tesseract.js-core/tesseract-core-lstm.wasm.js"],
  ["/vendor/ocr/core/tesseract-core-simd-lstm.wasm.js", "tesseract.js-core/tesseract-core-simd-lstm.wasm.js"],
  ["/vendor/ocr/core/tesseract-core-relaxedsimd-lstm.wasm.js", "tesseract.js-core/tesseract-core-relaxedsimd-lstm.wasm.js"],
  ["/vendor/ocr/lang/eng.traineddata.gz", "@tesseract.js-data/eng/4.0.0_best_int/eng.traineddata.gz"],
  ["/vendor/ocr/lang/fra.traineddata.gz", "@tesseract.js-data/fra/4.0.0_best_int/fra.traineddata.gz"],
  ["/vendor/pdfjs/cmaps/UniJIS-UTF16-H.bcmap", "pdfjs-dist/cmaps/UniJIS-UTF16-H.bcmap"],
  ["/vendor/pdfjs/standard_fonts/FoxitSerif.pfb", "pdfjs-dist/standard_fonts/FoxitSerif.pfb"],
  ["/vendor/pdfjs/wasm/openjpeg.wasm", "pdfjs-dist/wasm/openjpeg.wasm"],
  ["/vendor/pdfjs/iccs/CGATS001Compat-v2-micro.icc", "pdfjs-dist/iccs/CGATS001Compat-v2-micro.icc"],
];

describe("vendor files in the bundle", () => {
  let app: App | undefined;
  afterEach(async () => {
    await app?.close();
    app = undefined;
  });

  it.each(VENDOR_PATHS)("serves %s byte for byte", async (path, source) => {
    const response = await fetch(`${inject("veskAppUrl")}${path}`);
    expect(response.status).toBe(200);
    const served = Buffer.from(await response.arrayBuffer());
    const expected = await readFile(join(UI_DIR, "node_modules", source));
    expect(served.equals(expected)).toBe(true);
  });

  it("paints the main page without waiting for OpenCV, which then loads from the bundle", async () => {
    app = await startApp({ seed: frameSeed({ uiPrefs: { c1: { last_route: "/ais/accounts" } } }) });
    await expect.poll(() => app!.page.evaluate(() => typeof (window as { cv?: { Mat?: unknown } }).cv?.Mat), { timeout: 30_000 }).toBe("function");

    // Held forever: the page must still come up.
    await app.context.route("**/opencv.js", () => undefined);
    await app.page.reload({ waitUntil: "commit" });
    await expect.poll(() => app!.page.getByRole("heading", { level: 1 }).textContent(), soon).toBe("Chart of Accounts");
    expect(await app.page.evaluate(() => "cv" in window)).toBe(false);
    expect(frameErrors(app)).toEqual([]);
  });
});
