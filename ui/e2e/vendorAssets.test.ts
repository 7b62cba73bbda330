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

  it("leaves OpenCV out of the main page at start, and asks the bundle for it once the scan page opens, saying so until it has come", async () => {
    app = await startApp({ seed: frameSeed({ uiPrefs: { c1: { last_route: "/ais/accounts" } } }) });
    const asked: string[] = [];
    app.page.on("request", (request) => {
      if (new URL(request.url()).pathname === "/opencv.js") asked.push(request.url());
    });
    const held: Array<() => Promise<void>> = [];
    await app.context.route("**/opencv.js", (route) => void held.push(() => route.continue()));
    await expect.poll(() => app!.page.getByRole("heading", { level: 1 }).textContent(), soon).toBe("Chart of Accounts");
    expect(await app.page.evaluate(() => "cv" in window)).toBe(false);
    expect(frameErrors(app)).toEqual([]);

    await app.page.evaluate(() => {
      history.pushState(null, "", "/dms/scan");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    const preparing = app.page.getByRole("status").filter({ hasText: "Preparing the camera tools…" });
    await expect.poll(() => preparing.count(), soon).toBe(1);
    await expect.poll(() => held.length, soon).toBe(1);
    expect(asked).toHaveLength(1);

    await held[0]();
    await expect.poll(() => preparing.count(), { timeout: 30_000 }).toBe(0);
    expect(asked).toHaveLength(1);
  });
});
