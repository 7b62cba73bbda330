// Edge detection of a 12 MP photo: the whole road from a JPEG data URL against the same OpenCV
// calls (resize to polygon search) on a picture already decoded into a Mat.
import type { Page } from "playwright-core";
import type { ImagingLab } from "../../ui/e2e/lab/imaging";
import { sceneOf } from "../../ui/e2e/support/captureFixtures";
import type { Comparison } from "../ui/stats";

type LabWindow = Window & { lab: ImagingLab; photo?: string };

export async function edgeDetection(lab: Page, runs: number): Promise<Comparison> {
  await lab.bringToFront();
  const scene = await sceneOf(lab, 4000, 3000);
  await lab.evaluate((photo) => void ((window as LabWindow).photo = photo), scene.dataUrl);
  const samples = await lab.evaluate(async (rounds) => {
    const { lab: imaging, photo } = window as LabWindow;
    const cv = imaging.openCv();
    if (!cv) throw new Error("OpenCV is not ready");
    const image = new Image();
    image.src = photo!;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    canvas.getContext("2d")!.drawImage(image, 0, 0);
    const decoded = cv.imread(canvas);
    const measured: number[] = [];
    const baseline: number[] = [];
    try {
      // One of each first: OpenCV's first calls and the first decode warm caches.
      for (let round = -1; round < rounds; round++) {
        let start = performance.now();
        if (!(await imaging.detectDocumentCorners(photo!))) throw new Error("no sheet found in the photo");
        const whole = performance.now() - start;
        start = performance.now();
        if (!imaging.largestQuadrilateral(cv, decoded)) throw new Error("no sheet found in the decoded photo");
        const search = performance.now() - start;
        if (round >= 0) measured.push(whole), baseline.push(search);
      }
    } finally {
      decoded.delete();
    }
    return { measured, baseline };
  }, runs);
  return {
    name: "Edge detection of a 12 MP photo (4000 × 3000 JPEG)",
    measured: { label: "detectDocumentCorners(data URL)", samples: samples.measured },
    baseline: { label: "the same OpenCV calls on a decoded Mat", samples: samples.baseline },
    target: 12,
  };
}
