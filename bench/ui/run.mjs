// Runs the main window's benchmarks with the UI's own node_modules: `cd ui && node ../bench/ui/run.mjs`.
// The browser harness is TypeScript, so the bench is loaded through Vite's module runner; the
// harness asks Vitest for the addresses its global set-up provides, and here the bench's own
// harness context answers instead.
import { createRequire } from "node:module";
import process from "node:process";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const uiDir = join(here, "../../ui");
// This file lies outside the UI package, so its packages are looked up from there.
const { runnerImport } = await import(pathToFileURL(createRequire(join(uiDir, "package.json")).resolve("vite")).href);

const { module } = await runnerImport(join(here, "main.ts"), {
  root: uiDir,
  logLevel: "warn",
  resolve: { alias: [{ find: /^vitest$/, replacement: join(here, "harnessContext.ts") }] },
});
process.exitCode = await module.main();
