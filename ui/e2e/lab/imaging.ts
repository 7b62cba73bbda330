// Browser tests and benchmarks only: the imaging functions on `window`, in the test build of the bundle.
import { drawPagePictures } from "../../src/modules/dms/lib/pagePictures";
import { openPdf } from "../../src/modules/dms/lib/pdfjs";
import { recognizeText } from "../../src/modules/dms/capture/ocr/recognizeText";
import { generatePreviews } from "../../src/modules/dms/capture/previews/generatePreviews";
import { enginePreviewsFromDataUrl } from "../../src/modules/dms/capture/previews/imagePreviews";
import { detectDocumentCorners, largestQuadrilateral } from "../../src/modules/dms/capture/scan/detectCorners";
import { openCv } from "../../src/modules/dms/capture/scan/opencv";
import { canvasFilterWorks, drawTransformed } from "../../src/modules/dms/capture/scan/imageTransform";
import { filterPixels } from "../../src/modules/dms/capture/scan/scanFilters";
import { readSheetRows } from "../../src/modules/dms/lib/documentWorker";
import { workbookRows } from "../../src/modules/dms/lib/workbookSheets";
import { warpDocument, warpDocumentFallback } from "../../src/modules/dms/capture/scan/warpDocument";

const lab = {
  generatePreviews,
  enginePreviewsFromDataUrl,
  detectDocumentCorners,
  largestQuadrilateral,
  openCv,
  openPdf,
  drawPagePictures,
  warpDocument,
  warpDocumentFallback,
  canvasFilterWorks,
  drawTransformed,
  filterPixels,
  recognizeText,
  readSheetRows,
  workbookRows,
};

export type ImagingLab = typeof lab;
(window as unknown as { lab: ImagingLab }).lab = lab;
