// Loads a TypeScript bench module through Vite's module runner, with the UI's own node_modules, into a
// jsdom document set up before React loads. Style sheets draw nothing in jsdom: they load as empty
// modules, their addresses as empty texts.
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const uiDir = join(import.meta.dirname, "../../ui");
// This folder lies outside the UI package, so its packages are looked up from there.
const fromUi = createRequire(join(uiDir, "package.json"));

const DOM_GLOBALS = [
  "window",
  "document",
  "navigator",
  "HTMLElement",
  "HTMLInputElement",
  "HTMLButtonElement",
  "Node",
  "Event",
  "CustomEvent",
  "FocusEvent",
  "KeyboardEvent",
  "MouseEvent",
  "localStorage",
];

const noStyles = {
  name: "no-styles",
  enforce: "pre",
  resolveId: (id) => (/\.css(\?url)?$/.test(id) ? (id.endsWith("?url") ? "\0styleurl" : "\0style") : null),
  load: (id) => (id === "\0style" ? "export {};" : id === "\0styleurl" ? 'export default "";' : null),
};

/** Imports `entry` (a path) under jsdom and answers the loaded module. */
export async function importUnderJsdom(entry) {
  const { JSDOM } = fromUi("jsdom");
  const dom = new JSDOM("<!doctype html><html><head></head><body></body></html>", { pretendToBeVisual: true, url: "http://localhost/" });
  for (const key of DOM_GLOBALS) {
    Object.defineProperty(globalThis, key, { value: dom.window[key], configurable: true, writable: true });
  }
  globalThis.getComputedStyle = dom.window.getComputedStyle.bind(dom.window);
  globalThis.requestAnimationFrame = dom.window.requestAnimationFrame.bind(dom.window);
  globalThis.cancelAnimationFrame = dom.window.cancelAnimationFrame.bind(dom.window);
  globalThis.IS_REACT_ACT_ENVIRONMENT = true;

  const { runnerImport } = await import(pathToFileURL(fromUi.resolve("vite")).href);
  const { module } = await runnerImport(entry, {
    root: uiDir,
    logLevel: "warn",
    plugins: [noStyles],
    resolve: { dedupe: ["react", "react-dom", "jotai"] },
  });
  return module;
}
