// A scanned 12-page PDF on the upload page (opened, its text layer read, the first ten pages drawn
// and recognised) against ten recognitions of the same ten page pictures, drawn beforehand. Both
// sides are timed inside their pages: the upload page from the file's arrival (its input's change)
// to the frame that shows the form.
import type { Page } from "playwright-core";
import type { ImagingLab } from "../../ui/e2e/lab/imaging";
import { scannedPdf } from "../../ui/e2e/support/captureFixtures";
import type { Comparison } from "../ui/stats";

type LabWindow = Window & { lab: ImagingLab; pagePictures?: Blob[] };
type UploadWindow = Window & { readTime?: Promise<number> };

const PAGES = 12;
const RECOGNISED = 10;

/** The pictures the upload page hands the recogniser: each page at 2 pixels a point, JPEG 0.9. */
async function drawPages(lab: Page, pdf: Buffer) {
  await lab.evaluate(
    async ([base64, count]) => {
      const { lab: imaging } = window as LabWindow;
      const doc = await imaging.openPdf(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
      const pictures: Blob[] = [];
      for (let n = 1; n <= count; n++) {
        const canvas = document.createElement("canvas");
        await doc.renderPage(n, canvas, 2 / (window.devicePixelRatio || 1));
        pictures.push(await new Promise<Blob>((resolve) => canvas.toBlob((blob) => resolve(blob!), "image/jpeg", 0.9)));
      }
      await doc.close();
      (window as LabWindow).pagePictures = pictures;
    },
    [pdf.toString("base64"), RECOGNISED] as const,
  );
}

async function recogniseAll(lab: Page): Promise<number> {
  await lab.bringToFront();
  return lab.evaluate(async () => {
    const { lab: imaging, pagePictures } = window as LabWindow;
    const start = performance.now();
    for (const picture of pagePictures!) await imaging.recognizeText(picture);
    return performance.now() - start;
  });
}

async function readOnUploadPage(upload: Page, pdf: Buffer, name: string): Promise<number> {
  // A page behind another tab has its timers and frames held back.
  await upload.bringToFront();
  await upload.evaluate(() => {
    const shown = () => [...document.querySelectorAll("h1")].some((heading) => heading.textContent === "Upload Document");
    (window as UploadWindow).readTime = new Promise((resolve) => {
      let start = 0;
      let left = false;
      document.addEventListener("change", () => (start = performance.now()), { capture: true, once: true });
      const watch = new MutationObserver(() => {
        if (start === 0) return;
        left ||= !shown();
        if (!left || !shown()) return;
        watch.disconnect();
        requestAnimationFrame(() => resolve(performance.now() - start));
      });
      watch.observe(document.body, { childList: true, subtree: true });
    });
  });
  await upload.getByLabel("Choose a file").setInputFiles({ name, mimeType: "application/pdf", buffer: pdf });
  return upload.evaluate(() => (window as UploadWindow).readTime!);
}

export async function scannedPdfOnUploadPage(upload: Page, lab: Page, runs: number): Promise<Comparison> {
  const pdf = scannedPdf(PAGES);
  await drawPages(lab, pdf);
  const measured: number[] = [];
  const baseline: number[] = [];
  // One of each first: both pages start their recogniser then.
  for (let round = -1; round < runs; round++) {
    const whole = await readOnUploadPage(upload, pdf, `releve-${round + 1}.pdf`);
    const recognitions = await recogniseAll(lab);
    if (round >= 0) measured.push(whole), baseline.push(recognitions);
  }
  return {
    name: `Scanned ${PAGES}-page PDF on the upload page`,
    measured: { label: "chosen until the page is ready", samples: measured },
    baseline: { label: `${RECOGNISED} recognitions of the drawn pages`, samples: baseline },
    target: 1.3,
  };
}
