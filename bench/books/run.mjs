// The books benchmarks: `cd ui && node ../bench/books/run.mjs`.
import process from "node:process";
import { join } from "node:path";
import { importUnderJsdom } from "../lib/jsdomRunner.mjs";

const module = await importUnderJsdom(join(import.meta.dirname, "main.ts"));
// The bench runs while the module loads (the writer is imported lazily, before the runner closes).
process.exitCode = module.exitCode;
