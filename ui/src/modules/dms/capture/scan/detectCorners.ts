// Finds the page's outline in a photo: the largest four-sided contour of a copy 800 pixels wide,
// when it covers enough of the photo to be the page rather than a mark printed on it.
import { drawnCanvas } from "./canvasPixels";
import { orderCorners, type Corners, type Point } from "./corners";
import { loadOpenCv } from "./loadOpenCv";
import { openCv, type Cv, type CvMat } from "./opencv";

const WORK_WIDTH = 800;
/** The least share of the photo a page's outline covers. */
export const MIN_PAGE_SHARE = 0.2;

export async function detectDocumentCorners(dataUrl: string): Promise<Corners | null> {
  const cv = (await loadOpenCv()) ? openCv() : null;
  if (!cv) return null;
  let canvas: HTMLCanvasElement;
  try {
    canvas = await drawnCanvas(dataUrl);
  } catch {
    return null;
  }
  let src: CvMat | null = null;
  try {
    src = cv.imread(canvas);
    const best = largestQuadrilateral(cv, src);
    return best ? orderCorners(best) : null;
  } catch {
    return null;
  } finally {
    src?.delete();
  }
}

/** The corners, in `src`'s pixels and in contour order, of the largest four-sided outline covering the least share. */
export function largestQuadrilateral(cv: Cv, src: CvMat): Point[] | null {
  const mats: Array<{ delete(): void }> = [];
  const keep = <T extends { delete(): void }>(mat: T) => (mats.push(mat), mat);
  try {
    const f = src.cols / WORK_WIDTH;
    const small = keep(new cv.Mat());
    cv.resize(src, small, new cv.Size(WORK_WIDTH, Math.round(src.rows / f)), 0, 0, cv.INTER_AREA);
    const grey = keep(new cv.Mat());
    cv.cvtColor(small, grey, cv.COLOR_RGBA2GRAY);
    const blurred = keep(new cv.Mat());
    cv.GaussianBlur(grey, blurred, new cv.Size(5, 5), 0, 0, cv.BORDER_DEFAULT);
    const edges = keep(new cv.Mat());
    cv.Canny(blurred, edges, 75, 200, 3, false);
    const contours = keep(new cv.MatVector());
    const hierarchy = keep(new cv.Mat());
    cv.findContours(edges, contours, hierarchy, cv.RETR_LIST, cv.CHAIN_APPROX_SIMPLE);

    let bestArea = MIN_PAGE_SHARE * small.cols * small.rows;
    let best: Point[] | null = null;
    for (let i = 0; i < contours.size(); i++) {
      let contour: CvMat | null = null;
      let polygon: CvMat | null = null;
      try {
        contour = contours.get(i);
        const area = cv.contourArea(contour);
        polygon = new cv.Mat();
        cv.approxPolyDP(contour, polygon, 0.02 * cv.arcLength(contour, true), true);
        if (polygon.rows === 4 && area > bestArea) {
          bestArea = area;
          const p = polygon.data32S;
          best = [0, 1, 2, 3].map((k) => ({ x: p[2 * k] * f, y: p[2 * k + 1] * f }));
        }
      } finally {
        contour?.delete();
        polygon?.delete();
      }
    }
    return best;
  } finally {
    for (const mat of mats) mat.delete();
  }
}
