// The export benchmarks, with the UI's own node_modules: `cd ui && node ../bench/books/run.mjs`.
// The export module is TypeScript, so the bench is loaded through Vite's module runner.
import { createRequire } from "node:module";
import process from "node:process";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const uiDir = join(here, "../../ui");
const fromUi = createRequire(join(uiDir, "package.json"));
const { runnerImport } = await import(pathToFileURL(fromUi.resolve("vite")).href);
const { module } = await runnerImport(join(here, "main.ts"), { root: uiDir, logLevel: "warn" });
// The bench runs while the module loads (the writer is imported lazily, before the runner closes).
process.exitCode = module.exitCode;
