// The books benchmarks, with the UI's own node_modules: `cd ui && node ../bench/books/run.mjs`.
// The modules are TypeScript, so the bench is loaded through Vite's module runner, into a jsdom
// document set up here before React loads.
import { createRequire } from "node:module";
import process from "node:process";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const uiDir = join(here, "../../ui");
const fromUi = createRequire(join(uiDir, "package.json"));
const { runnerImport } = await import(pathToFileURL(fromUi.resolve("vite")).href);
const { JSDOM } = fromUi("jsdom");

const dom = new JSDOM("<!doctype html><html><head></head><body></body></html>", { pretendToBeVisual: true, url: "http://localhost/" });
for (const key of ["window", "document", "navigator", "HTMLElement", "HTMLInputElement", "Node", "Event", "KeyboardEvent", "MouseEvent", "localStorage"]) {
  Object.defineProperty(globalThis, key, { value: dom.window[key], configurable: true, writable: true });
}
globalThis.getComputedStyle = dom.window.getComputedStyle.bind(dom.window);
globalThis.requestAnimationFrame = dom.window.requestAnimationFrame.bind(dom.window);
globalThis.cancelAnimationFrame = dom.window.cancelAnimationFrame.bind(dom.window);
globalThis.IS_REACT_ACT_ENVIRONMENT = true;

// Style sheets draw nothing in jsdom: they load as empty modules, their addresses as empty texts.
const noStyles = {
  name: "no-styles",
  enforce: "pre",
  resolveId: (id) => (/\.css(\?url)?$/.test(id) ? (id.endsWith("?url") ? "\0styleurl" : "\0style") : null),
  load: (id) => (id === "\0style" ? "export {};" : id === "\0styleurl" ? 'export default "";' : null),
};
const { module } = await runnerImport(join(here, "main.ts"), {
  root: uiDir,
  logLevel: "warn",
  plugins: [noStyles],
  resolve: { dedupe: ["react", "react-dom"] },
});
// The bench runs while the module loads (the writer is imported lazily, before the runner closes).
process.exitCode = module.exitCode;
