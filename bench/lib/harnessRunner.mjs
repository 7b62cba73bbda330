// Loads a TypeScript bench module that drives the browser-test harness, through Vite's module runner
// with the UI's own node_modules. The harness asks Vitest for the addresses its global set-up
// provides; bench/ui/harnessContext.ts answers instead.
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const uiDir = join(import.meta.dirname, "../../ui");
const harnessContext = join(import.meta.dirname, "../ui/harnessContext.ts");

export async function importWithHarness(entry) {
  // This folder lies outside the UI package, so its packages are looked up from there.
  const { runnerImport } = await import(pathToFileURL(createRequire(join(uiDir, "package.json")).resolve("vite")).href);
  const { module } = await runnerImport(entry, {
    root: uiDir,
    logLevel: "warn",
    resolve: { alias: [{ find: /^vitest$/, replacement: harnessContext }] },
  });
  return module;
}
