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

export async function main(): Promise<number> {
  const stop = await startHarness();
  const app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
  try {
    const lab = await app.context.newPage();
    await lab.goto(`${app.appUrl}/e2e/lab/imaging.html`);
    await lab.waitForFunction(() => typeof (window as { cv?: { Mat?: unknown } }).cv?.Mat === "function", null, { timeout: 60_000 });
    console.log(`start: ${machineLoad()}`);
    const benchmarks: (() => Promise<Comparison>)[] = [() => edgeDetection(lab, 9), () => scannedPdfOnUploadPage(app.page, lab, 3), () => sheetWorker(lab, 5)];
    for (const benchmark of benchmarks) console.log(`${report(compare(await benchmark()))}\n  (${machineLoad()})`);
    return 0;
  } catch (error) {
    console.error(error instanceof Error ? (error.stack ?? error.message) : error);
    return 1;
  } finally {
    await app.close();
    await stop();
  }
}
