// The statement builders' benchmarks, with the UI's own node_modules: `cd ui && node ../bench/statements/run.mjs`.
// The builders are TypeScript, so the bench is loaded through Vite's module runner.
import { createRequire } from "node:module";
import process from "node:process";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const uiDir = join(here, "../../ui");
const fromUi = createRequire(join(uiDir, "package.json"));
const { runnerImport } = await import(pathToFileURL(fromUi.resolve("vite")).href);
const { module } = await runnerImport(join(here, "main.ts"), { root: uiDir, logLevel: "warn", resolve: { dedupe: ["jspdf", "jspdf-autotable"] } });
// The bench runs while the module loads: the runner closes after, and the PDF builder loads its libraries lazily.
process.exitCode = module.exitCode;
