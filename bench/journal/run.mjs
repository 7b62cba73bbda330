// The journal grids' benchmarks: `cd ui && node ../bench/journal/run.mjs`.
import process from "node:process";
import { join } from "node:path";
import { importUnderJsdom } from "../lib/jsdomRunner.mjs";

const module = await importUnderJsdom(join(import.meta.dirname, "main.ts"));
process.exitCode = await module.main();
