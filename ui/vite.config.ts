import { createReadStream, existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { extname, isAbsolute, join, resolve } from "node:path";
import react from "@vitejs/plugin-react";
import { createElement, type FunctionComponent } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { defineConfig, loadEnv, runnerImport, type Plugin } from "vite";

const MODULES = resolve(__dirname, "node_modules");

// Files the pages load at run time by address (workers, WASM cores, language data, fonts, font and
// character maps): served address → source under node_modules, or an absolute path of a system
// package's file. A folder maps to a folder.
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
  // From the Debian package fonts-dejavu-core: the Arabic-capable font of report PDFs.
  ["vendor/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
  ["vendor/fonts/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
  ["vendor/fonts/LICENSE-DejaVu.txt", "/usr/share/doc/fonts-dejavu-core/copyright"],
];

function listFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listFiles(join(dir, entry.name)).map((name) => `${entry.name}/${name}`) : [entry.name],
  );
}

// Every vendor file as (served path, absolute source); a missing source fails the build.
function vendorEntries(): Array<[string, string]> {
  return VENDOR_FILES.flatMap(([target, source]) => {
    const from = isAbsolute(source) ? source : join(MODULES, source);
    if (!existsSync(from)) throw new Error(`vendor file missing: ${isAbsolute(source) ? source : `node_modules/${source}`}`);
    if (!statSync(from).isDirectory()) return [[target, from] as [string, string]];
    return listFiles(from).map((name) => [`${target}/${name}`, join(from, name)] as [string, string]);
  });
}

const DEV_TYPES: Record<string, string> = { ".js": "text/javascript", ".mjs": "text/javascript", ".wasm": "application/wasm", ".ttf": "font/ttf" };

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

// The pages' Content-Security-Policy, written into each page at build. Code, styles, fonts and
// workers come only from the bundle (workers also from blobs the bundle makes: the recogniser
// starts its worker that way); pictures and media only from the bundle or data and blob addresses
// made by the page; requests go only to the bundle (vendor data), the ERP server and data
// addresses (OpenCV reads its WebAssembly from one); no frames or plugins. WebAssembly (text recognition, PDF decoders, OpenCV) needs 'wasm-unsafe-eval'. No page
// evaluates strings as code, except the main window's: OpenCV's JavaScript glue builds its function
// wrappers with `new Function` and cannot start without it.
// Styles allow inline <style> blocks: the pages write some of theirs at run time, and document
// content never keeps a style (the sanitiser drops them).
function contentPolicy(apiBaseUrl: string, page: string): string {
  const server = new URL(apiBaseUrl).origin;
  const loadsOpenCv = page === "/index.html" || page === "/e2e/lab/imaging.html";
  return [
    "default-src 'none'",
    `script-src 'self' 'wasm-unsafe-eval'${loadsOpenCv ? " 'unsafe-eval'" : ""}`,
    "style-src 'self' 'unsafe-inline'",
    "font-src 'self'",
    "img-src 'self' data: blob:",
    "media-src 'self' data: blob:",
    `connect-src 'self' data: ${server}`,
    "worker-src 'self' blob:",
    "manifest-src 'self'",
    "frame-src 'none'",
    "object-src 'none'",
    "base-uri 'none'",
  ].join("; ");
}

function contentPolicyMeta(apiBaseUrl: string): Plugin {
  return {
    name: "vesk-content-policy",
    apply: "build",
    transformIndexHtml: (_, { path }) => [{ tag: "meta", attrs: { "http-equiv": "Content-Security-Policy", content: contentPolicy(apiBaseUrl, path) }, injectTo: "head-prepend" }],
  };
}

// The browser tests' build adds a page that exposes the imaging functions; the product never has it.
// A module's entry file only re-exports. Declared free of side effects, the bundler follows only the
// exports a caller uses, so the app's import of a module's routes does not bring the module's heavy
// views (the library's viewer and its HTML sanitiser) into the start-up code.
function moduleEntriesWithoutSideEffects(): Plugin {
  const ENTRY = /\/src\/modules\/[^/]+\/index\.ts$/;
  return {
    name: "vesk-module-entries",
    transform: (code, id) => (ENTRY.test(id) ? { code, moduleSideEffects: false } : null),
  };
}

// The login window's first screen (the greeting in its frame) drawn into its HTML at build, once
// per language, so the window paints once the page and its style sheets arrive instead of after the
// script has run; a plain script in the head marks the page with the stored language first, and a
// style shows that language's screen alone. The app then replaces it with the same screen. Files
// the screen shows get their bundle addresses.
function loginFirstScreen(): Plugin {
  const ROOT = '<div id="root"></div>';
  const SCRIPT = "first-language.js";
  const load = async <T>(file: string) =>
    (await runnerImport<T>(resolve(__dirname, file), { configFile: false, root: __dirname, logLevel: "error", build: { assetsInlineLimit: 0 } })).module;
  type FirstLanguage = typeof import("./src/login/firstLanguage");
  return {
    name: "vesk-login-first-screen",
    apply: "build",
    async generateBundle() {
      const { firstLanguageScript } = await load<FirstLanguage>("src/login/firstLanguage.ts");
      this.emitFile({ type: "asset", fileName: SCRIPT, source: firstLanguageScript() });
    },
    transformIndexHtml: {
      order: "post",
      async handler(html, { path, bundle }) {
        if (path !== "/splashscreen.html") return html;
        const { LoginFirstScreen } = await load<{ LoginFirstScreen: FunctionComponent<{ language: string }> }>("src/login/firstScreen.tsx");
        const { FIRST_SCREEN_LANGUAGES, firstScreenSelection } = await load<FirstLanguage>("src/login/firstLanguage.ts");
        let markup = FIRST_SCREEN_LANGUAGES.map((language) => `<div data-first-screen="${language}">${renderToStaticMarkup(createElement(LoginFirstScreen, { language }))}</div>`).join("");
        for (const output of Object.values(bundle ?? {}))
          if (output.type === "asset")
            for (const source of output.originalFileNames) markup = markup.replaceAll(`"/${source}"`, `"/${output.fileName}"`);
        if (markup.includes('"/src/')) throw new Error("the login window's first screen shows a file the bundle lacks");
        if (!html.includes(ROOT)) throw new Error("splashscreen.html has no empty root for the login window's first screen");
        const head = `<style>${firstScreenSelection()}</style><script src="/${SCRIPT}"></script></head>`;
        return html.replace("</head>", head).replace(ROOT, `<div id="root">${markup}</div>`);
      },
    },
  };
}

// The login window's style sheets written into its HTML at build, and its faces for Latin text asked
// for before its scripts: the window paints once the page and the fonts its text waits for have
// arrived, and the host answers the page's requests one after another, in the page's order.
function loginStylesInPage(): Plugin {
  const SHEET = /<link rel="stylesheet"[^>]* href="\/([^"]+)">/g;
  return {
    name: "vesk-login-styles-in-page",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, { path, bundle }) {
        if (path !== "/splashscreen.html") return html;
        const sheets: string[] = [];
        const inlined = html.replace(SHEET, (_, fileName: string) => {
          const sheet = bundle?.[fileName];
          if (sheet?.type !== "asset") throw new Error(`the login window's style sheet ${fileName} is not in the bundle`);
          sheets.push(typeof sheet.source === "string" ? sheet.source : new TextDecoder().decode(sheet.source));
          return `<style>${sheets.at(-1)}</style>`;
        });
        if (inlined.includes('rel="stylesheet"')) throw new Error("the login window links a style sheet the build could not write into it");
        const faces = sheets.join("").match(/@font-face\{[^}]*\}/g) ?? [];
        const latin = faces.filter((face) => /unicode-range:U\+\?\?[,;}]/.test(face)).flatMap((face) => /url\((\/[^)]+\.woff2)\)/.exec(face)?.[1] ?? []);
        const preloads = latin.map((href) => `<link rel="preload" as="font" type="font/woff2" crossorigin href="${href}">`).join("");
        return inlined.replace("<script", `${preloads}<script`);
      },
    },
  };
}

const testPages: Record<string, string> = process.env.VESK_E2E_LAB === "1" ? { imaging: resolve(__dirname, "e2e/lab/imaging.html") } : {};

// Same default as the pages' own reading of the server address.
const DEFAULT_API_BASE_URL = "http://127.0.0.1:8787/api/v1";

// Three pages, one per window; everything the pages load is bundled (no run-time fetches).
export default defineConfig(({ mode }) => ({
  plugins: [react(), moduleEntriesWithoutSideEffects(), vendorAssets(), loginFirstScreen(), loginStylesInPage(), contentPolicyMeta(loadEnv(mode, __dirname, "VITE_").VITE_API_BASE_URL || DEFAULT_API_BASE_URL)],
  base: "/",
  // Module workers may split: the document worker loads the Word reader only for Word files.
  worker: { format: "es" },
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
}));
