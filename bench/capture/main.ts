// The capture benchmarks: each compares its case against a bare baseline in the same run, in one
// headless Chromium, and prints the medians and their ratio.
import { availableParallelism, loadavg } from "node:os";
import { startApp } from "../../ui/e2e/support/app";
import { startHarness } from "../ui/harnessContext";
import { compare, report, type Comparison } from "../ui/stats";
import { edgeDetection } from "./edgeDetection";
import { scannedPdfOnUploadPage } from "./scannedPdf";
import { sheetWorker } from "./sheetWorker";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };

/** Other work on the machine stretches both sides unevenly; the figures say how busy it was. */
const machineLoad = () => `load average ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`;

export async function main(names: readonly string[] = []): Promise<number> {
  const stop = await startHarness();
  const app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
  try {
    const lab = await app.context.newPage();
    await lab.goto(`${app.appUrl}/e2e/lab/imaging.html`);
    console.log(`start: ${machineLoad()}`);
    const benchmarks: Record<string, () => Promise<Comparison>> = {
      edges: async () => {
        await lab.waitForFunction(() => typeof (window as { cv?: { Mat?: unknown } }).cv?.Mat === "function", null, { timeout: 60_000 });
        return edgeDetection(lab, 9);
      },
      pdf: () => scannedPdfOnUploadPage(app.page, lab, 3),
      sheet: () => sheetWorker(lab, 5),
    };
    // Names on the command line pick some of them; none runs them all.
    const chosen = names.length > 0 ? names : Object.keys(benchmarks);
    for (const name of chosen) console.log(`${report(compare(await benchmarks[name]()))}\n  (${machineLoad()})`);
    return 0;
  } catch (error) {
    console.error(error instanceof Error ? (error.stack ?? error.message) : error);
    return 1;
  } finally {
    await app.close();
    await stop();
  }
}
