import { createReadStream, existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import react from "@vitejs/plugin-react";
import { defineConfig, type Plugin } from "vite";

const MODULES = resolve(__dirname, "node_modules");

// Files the pages load at run time by address (workers, WASM cores, language data, font and
// character maps): served address → source under node_modules. A folder maps to a folder.
const VENDOR_FILES: ReadonlyArray<readonly [string, string]> = [
  ["opencv.js", "@techstark/opencv-js/dist/opencv.js"],
  ["vendor/ocr/worker.min.js", "tesseract.js/dist/worker.min.js"],
  // The recogniser picks one core by what the CPU offers; only the LSTM builds are used.
  ["vendor/ocr/core/tesseract-core-lstm.wasm.js", "tesseract.js-core/tesseract-core-lstm.wasm.js"],
  ["vendor/ocr/core/tesseract-core-simd-lstm.wasm.js", "tesseract.js-core/tesseract-core-simd-lstm.wasm.js"],
  ["vendor/ocr/core/tesseract-core-relaxedsimd-lstm.wasm.js", "tesseract.js-core/tesseract-core-relaxedsimd-lstm.wasm.js"],
  // Stored gzip bytes, served as they are: the recogniser unpacks them itself.
  ["vendor/ocr/lang/eng.traineddata.gz", "@tesseract.js-data/eng/4.0.0_best_int/eng.traineddata.gz"],
  ["vendor/ocr/lang/fra.traineddata.gz", "@tesseract.js-data/fra/4.0.0_best_int/fra.traineddata.gz"],
  ["vendor/pdfjs/cmaps", "pdfjs-dist/cmaps"],
  ["vendor/pdfjs/standard_fonts", "pdfjs-dist/standard_fonts"],
  ["vendor/pdfjs/wasm", "pdfjs-dist/wasm"],
  ["vendor/pdfjs/iccs", "pdfjs-dist/iccs"],
];

function listFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listFiles(join(dir, entry.name)).map((name) => `${entry.name}/${name}`) : [entry.name],
  );
}

// Every vendor file as (served path, absolute source); a missing source fails the build.
function vendorEntries(): Array<[string, string]> {
  return VENDOR_FILES.flatMap(([target, source]) => {
    const from = join(MODULES, source);
    if (!existsSync(from)) throw new Error(`vendor file missing: node_modules/${source}`);
    if (!statSync(from).isDirectory()) return [[target, from] as [string, string]];
    return listFiles(from).map((name) => [`${target}/${name}`, join(from, name)] as [string, string]);
  });
}

const DEV_TYPES: Record<string, string> = { ".js": "text/javascript", ".mjs": "text/javascript", ".wasm": "application/wasm" };

function vendorAssets(): Plugin {
  return {
    name: "vesk-vendor-assets",
    configureServer(server) {
      const files = new Map(vendorEntries().map(([target, from]) => [`/${target}`, from]));
      server.middlewares.use((req, res, next) => {
        const from = files.get(new URL(req.url ?? "/", "http://localhost").pathname);
        if (!from) return next();
        res.setHeader("Content-Type", DEV_TYPES[extname(from)] ?? "application/octet-stream");
        createReadStream(from).pipe(res);
      });
    },
    generateBundle() {
      for (const [fileName, from] of vendorEntries()) {
        this.emitFile({ type: "asset", fileName, source: readFileSync(from) });
      }
    },
  };
}

// The browser tests' build adds a page that exposes the imaging functions; the product never has it.
const testPages: Record<string, string> = process.env.VESK_E2E_LAB === "1" ? { imaging: resolve(__dirname, "e2e/lab/imaging.html") } : {};

// Three pages, one per window; everything the pages load is bundled (no run-time fetches).
export default defineConfig({
  plugins: [react(), vendorAssets()],
  base: "/",
  build: {
    target: "es2022",
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
    rollupOptions: {
      input: {
        index: resolve(__dirname, "index.html"),
        splashscreen: resolve(__dirname, "splashscreen.html"),
        pici_n_pic: resolve(__dirname, "pici_n_pic.html"),
        ...testPages,
      },
    },
  },
});
