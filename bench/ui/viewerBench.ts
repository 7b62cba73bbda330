// The document view's converters against their libraries alone, in the same page and run:
// - PDF: page 1 of a 20-page PDF drawn by the view's viewer (route to canvas ink), against PDF.js
//   alone fetching the same bytes and drawing page 1 at the same scale on a bare canvas;
// - workbook: a 2,000 × 10 workbook opened from the library until the inline viewer has drawn the
//   sheet's first screen (the document worker's reading, cell values drawn as text), against SheetJS
//   fetching, reading it and making `sheet_to_html` on the main thread. Both sides start on the
//   library, which starts the document worker once it is idle, as it does for the user.
// The bare sides load the libraries' own builds from the UI's node_modules, served beside the bundle.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { makePdf } from "../../sandbox/src/data/sampleFiles";
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import { arm, openMainPage, result } from "./benchApp";
import { uploadDocument } from "./documents";
import type { Comparison } from "./stats";

// This folder lies outside the UI package, so SheetJS is looked up from there: the same build the
// document worker reads with.
const XLSX = createRequire(fileURLToPath(new URL("../../ui/package.json", import.meta.url)))("@e965/xlsx") as typeof import("@e965/xlsx");

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const COMPANY = "2";
const START = "/dms/settings";
const LIBRARIES: Record<string, string> = {
  "pdf.mjs": "pdfjs-dist/build/pdf.min.mjs",
  "pdf.worker.mjs": "pdfjs-dist/build/pdf.worker.min.mjs",
  "xlsx.mjs": "@e965/xlsx/xlsx.mjs",
};

async function serveLibraries(app: App): Promise<void> {
  await app.context.route(`${app.appUrl}/__bench/*`, (route) => {
    const name = new URL(route.request().url()).pathname.slice("/__bench/".length);
    const file = LIBRARIES[name];
    // "lib-NAME" is a one-line module that puts the library on the window: the timing function
    // runs serialised in the page and so cannot hold an import of its own.
    const loader = /^lib-(.+)$/.exec(name);
    if (loader && LIBRARIES[loader[1]!]) return route.fulfill({ contentType: "text/javascript", body: `import * as lib from "./${loader[1]}"; window.__benchLib = lib;` });
    if (!file) return route.fulfill({ status: 404 });
    return route.fulfill({ contentType: "text/javascript", body: readFileSync(fileURLToPath(new URL(`../../ui/node_modules/${file}`, import.meta.url))) });
  });
}

type Job =
  | { kind: "view"; path: string; timeoutMs: number }
  | { kind: "pdf"; raw: string; token: string; width: number; timeoutMs: number }
  | { kind: "sheet"; raw: string; token: string };

/** Runs in the page: times one job from its start to canvas ink (PDF) or to the HTML text (sheet). */
async function timeInPage(job: Job): Promise<{ ms: number; width: number }> {
  const inked = (canvas: HTMLCanvasElement | null) => {
    if (!canvas || canvas.width === 0) return false;
    const pixels = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < pixels.length; i += 16) if (pixels[i + 3]! > 0 && pixels[i]! < 96) return true;
    return false;
  };
  const untilInk = async (find: () => HTMLCanvasElement | null, startedAt: number, timeoutMs: number) => {
    for (;;) {
      const canvas = find();
      if (inked(canvas)) return { ms: performance.now() - startedAt, width: canvas!.getBoundingClientRect().width };
      if (performance.now() - startedAt > timeoutMs) throw new Error("no ink on the canvas in time");
      await new Promise(requestAnimationFrame);
    }
  };
  const library = (name: string) =>
    new Promise<unknown>((resolve, reject) => {
      const script = document.createElement("script");
      script.type = "module";
      script.src = `/__bench/lib-${name}`;
      script.onload = () => resolve((window as unknown as { __benchLib: unknown }).__benchLib);
      script.onerror = () => reject(new Error(`${name} did not load`));
      document.head.append(script);
    });
  const bytesOf = async (raw: string, token: string) => (await fetch(raw, { headers: { Authorization: `Bearer ${token}` } })).arrayBuffer();
  const startedAt = performance.now();
  if (job.kind === "view") {
    history.pushState(null, "", job.path);
    window.dispatchEvent(new PopStateEvent("popstate", { state: null }));
    return untilInk(() => document.querySelector<HTMLCanvasElement>('[data-testid="pdf-canvas"]'), startedAt, job.timeoutMs);
  }
  if (job.kind === "pdf") {
    const pdfjs = (await library("pdf.mjs")) as typeof import("pdfjs-dist");
    pdfjs.GlobalWorkerOptions.workerSrc = `${location.origin}/__bench/pdf.worker.mjs`;
    const data = new Uint8Array(await bytesOf(job.raw, job.token));
    const doc = await pdfjs.getDocument({ data, isEvalSupported: false, standardFontDataUrl: "/vendor/pdfjs/standard_fonts/" } as Parameters<typeof pdfjs.getDocument>[0]).promise;
    const page = await doc.getPage(1);
    const viewport = page.getViewport({ scale: job.width / page.getViewport({ scale: 1 }).width });
    const canvas = document.createElement("canvas");
    canvas.width = Math.floor(viewport.width);
    canvas.height = Math.floor(viewport.height);
    document.body.append(canvas);
    await page.render({ canvas, viewport }).promise;
    return untilInk(() => canvas, startedAt, job.timeoutMs);
  }
  const xlsx = (await library("xlsx.mjs")) as typeof import("@e965/xlsx");
  const book = xlsx.read(new Uint8Array(await bytesOf(job.raw, job.token)), { type: "array" });
  const html = book.SheetNames.map((name) => xlsx.utils.sheet_to_html(book.Sheets[name]!, { id: `sheet-${name}`, header: "", footer: "" }));
  if (!html[0]) throw new Error("no sheet");
  return { ms: performance.now() - startedAt, width: 0 };
}

const LIBRARY = { path: "/dms/main", ready: "text=Mouvements 2000 lignes.xlsx" };
// The sheet's box shows 27 rows in the bench's window; the 25th is drawn in the same commit.
const FIRST_SCREEN_ROW = 24;

async function freshPage(app: App, start = { path: START, ready: "text=DMS Settings" }): Promise<Page> {
  app.host.store.set(KEYS.currentCompany, COMPANY);
  return openMainPage(app, start.path, start.ready);
}

async function onFreshPage(app: App, job: Job, start?: { path: string; ready: string }): Promise<{ ms: number; width: number }> {
  const page = await freshPage(app, start);
  try {
    return await page.evaluate(timeInPage, job);
  } finally {
    await page.close();
  }
}

const rawAddress = (app: App, id: string) => `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents/${id}/raw?size=full`;

async function signedIn(app: App): Promise<string> {
  await app.host.signIn(ADMIN.email, ADMIN.password, COMPANY);
  await serveLibraries(app);
  return app.host.store.get(KEYS.token)!;
}

export async function pdfView(app: App, runs: number, warmups: number): Promise<Comparison> {
  const token = await signedIn(app);
  const pages = Array.from({ length: 20 }, (_, n) => [`Rapport annuel, page ${n + 1}`, "Chiffre d'affaires et charges", "Montant: 1 250 000,00 DZD"]);
  const id = await uploadDocument(app, token, COMPANY, { title: "Rapport 20 pages.pdf", docType: "report", name: "rapport.pdf", type: "application/pdf", bytes: makePdf(pages[0]!, pages.slice(1)) });
  const view = { kind: "view" as const, path: `/dms/main/view/${id}`, timeoutMs: 20_000 };
  const { width } = await onFreshPage(app, view);
  const samples = await alternate(
    runs,
    warmups,
    async () => [(await onFreshPage(app, view)).ms],
    async () => [(await onFreshPage(app, { kind: "pdf", raw: rawAddress(app, id), token, width, timeoutMs: 20_000 })).ms],
  );
  return {
    name: "PDF view: page 1 of 20",
    measured: { label: `document view, route to ink on the viewer's canvas (${Math.round(width)} px wide)`, samples: samples.measured },
    baseline: { label: "PDF.js alone: fetch, open, draw page 1 at the same width on a bare canvas", samples: samples.baseline },
    target: 1.3,
  };
}

function workbookBytes(): Uint8Array {
  const rows = Array.from({ length: 2000 }, (_, r) => Array.from({ length: 10 }, (_, c) => (c === 0 ? `Ligne ${r + 1}` : (r + 1) * (c + 1) * 125)));
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), "Mouvements");
  return new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer);
}

async function showWorkbook(app: App, path: string): Promise<number> {
  const page = await freshPage(app, LIBRARY);
  try {
    await arm(page, { trigger: { kind: "navigate", path }, until: [{ selector: `.dms-xlsx-page tr[data-index="${FIRST_SCREEN_ROW}"]` }], timeoutMs: 30_000 });
    return await result(page);
  } finally {
    await page.close();
  }
}

export async function workbookView(app: App, runs: number, warmups: number): Promise<Comparison> {
  const token = await signedIn(app);
  const xlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  const id = await uploadDocument(app, token, COMPANY, { title: "Mouvements 2000 lignes.xlsx", docType: "bank", name: "mouvements.xlsx", type: xlsxType, bytes: workbookBytes() });
  const path = `/dms/main/view/${id}`;
  const samples = await alternate(
    runs,
    warmups,
    async () => [await showWorkbook(app, path)],
    async () => [(await onFreshPage(app, { kind: "sheet", raw: rawAddress(app, id), token }, LIBRARY)).ms],
  );
  return {
    name: "Workbook view: 2,000 × 10",
    measured: { label: "from the library, route to the sheet's first screen drawn (worker started by the library, cells as text)", samples: samples.measured },
    baseline: { label: "SheetJS alone on the main thread: fetch, read, sheet_to_html", samples: samples.baseline },
    target: 2,
  };
}
