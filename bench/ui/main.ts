// The main window's benchmarks: each compares its case against a bare baseline in the same run
// and prints the medians and their ratio.
import { availableParallelism, loadavg } from "node:os";
import process from "node:process";
import type { App } from "../../ui/e2e/support/app";
import { withBenchApp } from "./benchApp";
import { startHarness } from "./harnessContext";
import { libraryCards, libraryThousandCards } from "./libraryCards";
import { mainWindowReady } from "./mainReady";
import { pickerOpen } from "./pickerOpen";
import { pipNext, pipNextAtOnce } from "./pipNext";
import { pipWorkbook } from "./pipWorkbook";
import { compare, report, type Comparison } from "./stats";
import { tabSwitch } from "./tabSwitch";
import { pdfView, workbookView } from "./viewerBench";

// `node ../bench/ui/run.mjs library` runs only the group named; no argument runs every benchmark.
const benchmarks: { group: "frame" | "pip" | "picker" | "library"; run: (app: App) => Promise<Comparison> }[] = [
  { group: "frame", run: (app) => mainWindowReady(app, 15, 2) },
  { group: "frame", run: (app) => tabSwitch(app, 4, 12, 2) },
  { group: "pip", run: (app) => pipNext(app, 15, 2) },
  { group: "pip", run: (app) => pipNextAtOnce(app, 15, 2) },
  { group: "pip", run: (app) => pipWorkbook(app, 9, 2) },
  { group: "picker", run: (app) => pickerOpen(app, 10, 2) },
  { group: "library", run: (app) => libraryCards(app, 12, 2) },
  { group: "library", run: (app) => libraryThousandCards(app, 12, 2) },
  { group: "library", run: (app) => pdfView(app, 12, 2) },
  { group: "library", run: (app) => workbookView(app, 12, 2) },
];

/** Other work on the machine stretches both sides unevenly; the figures say how busy it was. */
const machineLoad = () => `load average ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`;

export async function main(): Promise<number> {
  const stop = await startHarness();
  try {
    console.log(`start: ${machineLoad()}`);
    const wanted = process.argv[2];
    for (const benchmark of benchmarks.filter(({ group }) => !wanted || group === wanted)) {
      const outcome = compare(await withBenchApp(benchmark.run));
      console.log(`${report(outcome)}\n  (${machineLoad()})`);
    }
    return 0;
  } catch (error) {
    console.error(error instanceof Error ? (error.stack ?? error.message) : error);
    return 1;
  } finally {
    await stop();
  }
}
