// Runs the desktop program's benchmarks with the UI's own node_modules:
// `cd ui && VESK_BINARY=../build/host/vesk node ../bench/desktop/run.mjs`.
import process from "node:process";
import { join } from "node:path";
import { importWithHarness } from "../lib/harnessRunner.mjs";

const module = await importWithHarness(join(import.meta.dirname, "main.ts"));
process.exitCode = await module.main();
