// Runs the capture benchmarks with the UI's own node_modules: `cd ui && node ../bench/capture/run.mjs
// [edges] [pdf] [sheet]` (all three without a name).
import process from "node:process";
import { join } from "node:path";
import { importWithHarness } from "../lib/harnessRunner.mjs";

const module = await importWithHarness(join(import.meta.dirname, "main.ts"));
process.exitCode = await module.main(process.argv.slice(2));
