// Straightens the photographed page: OpenCV when it is ready, else the plain warp.
import { drawnCanvas, pixelsOf, pngOf } from "./canvasPixels";
import { checkedWarpSize, type Corners } from "./corners";
import { warpPixels } from "./fallbackWarp";
import { openCv, type Cv } from "./opencv";

export async function warpDocumentFallback(dataUrl: string, corners: Corners): Promise<string> {
  return pngOf(warpPixels(await pixelsOf(dataUrl), corners));
}

function warpWithCv(cv: Cv, canvas: HTMLCanvasElement, corners: Corners): HTMLCanvasElement {
  const { width, height } = checkedWarpSize(corners);
  const mats: Array<{ delete(): void }> = [];
  const keep = <T extends { delete(): void }>(mat: T) => (mats.push(mat), mat);
  try {
    const src = keep(cv.imread(canvas));
    const from = keep(cv.matFromArray(4, 1, cv.CV_32FC2, corners.flatMap((p) => [p.x, p.y])));
    const to = keep(cv.matFromArray(4, 1, cv.CV_32FC2, [0, 0, width, 0, width, height, 0, height]));
    const transform = keep(cv.getPerspectiveTransform(from, to));
    const out = keep(new cv.Mat());
    cv.warpPerspective(src, out, transform, new cv.Size(width, height), cv.INTER_CUBIC, cv.BORDER_CONSTANT, new cv.Scalar(0, 0, 0, 0));
    const result = document.createElement("canvas");
    cv.imshow(result, out);
    return result;
  } finally {
    for (const mat of mats) mat.delete();
  }
}

/** A quadrilateral without area throws; any other OpenCV failure falls back to the plain warp. */
export async function warpDocument(dataUrl: string, corners: Corners): Promise<string> {
  checkedWarpSize(corners);
  const cv = openCv();
  if (!cv) return warpDocumentFallback(dataUrl, corners);
  try {
    return warpWithCv(cv, await drawnCanvas(dataUrl), corners).toDataURL("image/png");
  } catch (error) {
    console.error("OCV warp:", error);
    return warpDocumentFallback(dataUrl, corners);
  }
}
