// The main window's benchmarks: each compares its case against a bare baseline in the same run
// and prints the medians and their ratio.
import { availableParallelism, loadavg } from "node:os";
import type { App } from "../../ui/e2e/support/app";
import { withBenchApp } from "./benchApp";
import { startHarness } from "./harnessContext";
import { mainWindowReady } from "./mainReady";
import { pickerOpen } from "./pickerOpen";
import { pipNext } from "./pipNext";
import { pipWorkbook } from "./pipWorkbook";
import { compare, report, type Comparison } from "./stats";
import { tabSwitch } from "./tabSwitch";

const benchmarks: ((app: App) => Promise<Comparison>)[] = [
  (app) => mainWindowReady(app, 15, 2),
  (app) => tabSwitch(app, 4, 12, 2),
  (app) => pipNext(app, 15, 2),
  (app) => pipWorkbook(app, 9, 2),
  (app) => pickerOpen(app, 10, 2),
];

/** Other work on the machine stretches both sides unevenly; the figures say how busy it was. */
const machineLoad = () => `load average ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`;

export async function main(): Promise<number> {
  const stop = await startHarness();
  try {
    console.log(`start: ${machineLoad()}`);
    for (const benchmark of benchmarks) {
      const outcome = compare(await withBenchApp(benchmark));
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
