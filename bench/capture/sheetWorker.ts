// A 10,000 × 20 workbook read through the upload page's sheet reading (the library's long-lived
// document worker: the bytes handed over, string rows sent back) against the same reading done in
// the page.
import type { Page } from "playwright-core";
import type { ImagingLab } from "../../ui/e2e/lab/imaging";
import { numberedWorkbook } from "../../ui/e2e/support/captureFixtures";
import type { Comparison } from "../ui/stats";

type LabWindow = Window & { lab: ImagingLab; workbook?: Uint8Array };

const ROWS = 10_000;
const COLUMNS = 20;

export async function sheetWorker(lab: Page, runs: number): Promise<Comparison> {
  await lab.bringToFront();
  await lab.evaluate((base64) => void ((window as LabWindow).workbook = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))), numberedWorkbook(ROWS, COLUMNS).toString("base64"));
  const samples = await lab.evaluate(
    async ([rounds, rows]) => {
      const { lab: imaging, workbook: bytes } = window as LabWindow;
      const measured: number[] = [];
      const baseline: number[] = [];
      // One of each first: the worker and its reader and the page's parser are loaded then, as
      // they are once the upload page has read its first workbook.
      for (let round = -1; round < rounds; round++) {
        let start = performance.now();
        const inWorker = await imaging.readSheetRows(bytes!.slice().buffer);
        const worker = performance.now() - start;
        start = performance.now();
        const inPage = imaging.workbookRows(bytes!);
        const page = performance.now() - start;
        if (inWorker[0].rows.length !== rows || inPage[0].rows.length !== rows) throw new Error("the workbook was not read whole");
        if (round >= 0) measured.push(worker), baseline.push(page);
      }
      return { measured, baseline };
    },
    [runs, ROWS] as const,
  );
  return {
    name: `A ${ROWS.toLocaleString("en")} × ${COLUMNS} workbook`,
    measured: { label: "through the document worker", samples: samples.measured },
    baseline: { label: "the unpack limits, XLSX.read + sheet_to_json in the page", samples: samples.baseline },
    target: 1.5,
  };
}
