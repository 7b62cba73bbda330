// The statements benchmarks, with the UI's own node_modules: `cd ui && node ../bench/statements/run.mjs`.
// The builders and the PDF run in plain Node through Vite's module runner; the trial-balance view
// then renders in a jsdom document. Each bench runs while its module loads (the runner closes after,
// and the PDF builder loads its libraries lazily).
import { createRequire } from "node:module";
import process from "node:process";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { importUnderJsdom } from "../lib/jsdomRunner.mjs";

const uiDir = join(import.meta.dirname, "../../ui");
const fromUi = createRequire(join(uiDir, "package.json"));
const { runnerImport } = await import(pathToFileURL(fromUi.resolve("vite")).href);
const { module } = await runnerImport(join(import.meta.dirname, "main.ts"), {
  root: uiDir,
  logLevel: "warn",
  resolve: { dedupe: ["jspdf", "jspdf-autotable"] },
});
await importUnderJsdom(join(import.meta.dirname, "trialBalanceRender.ts"));
process.exitCode = module.exitCode;
