// Idle CPU of the desktop program, per process:
//   cd ui && VESK_BINARY=<build>/host/vesk VESK_BARE_WEBVIEW=<build>/bench-host/vesk_bare_webview \
//     node ../bench/host/idle-cpu/run.mjs
import process from "node:process";
import { join } from "node:path";
import { importWithHarness } from "../../lib/harnessRunner.mjs";

const module = await importWithHarness(join(import.meta.dirname, "main.ts"));
process.exitCode = await module.main();
