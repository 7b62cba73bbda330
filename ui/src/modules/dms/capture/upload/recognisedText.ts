// Which text a reading keeps when recognition fails, and when reading the file's pictures again
// may replace it: only text that came from recognition, never a file's own text layer.
import type { EngineResult } from "./enginePage";
import { OCR_PDF_PAGE_LIMIT, pagesText } from "./extractedText";

/** A scan's pages read in order; `failedPage` (from 1) is the one recognition failed on, and ended the reading. */
export function scannedPagesText(read: string[], pageCount: number, failedPage: number | null): string {
  if (failedPage !== null) return pagesText(read);
  return pagesText(read, pageCount > OCR_PDF_PAGE_LIMIT ? pageCount : read.length);
}

/** Re-run OCR reads the pictures again: only where the text came from them. */
export const canRerunOcr = (result: EngineResult): boolean => result.textFrom === "ocr";

/** A second reading replaces the text only when it read everything; a failed one keeps what was read before. */
export const afterRerun = (before: EngineResult, again: EngineResult): EngineResult => (again.ocrFailed ? before : { ...before, ocrText: again.ocrText, ocrFailed: undefined });

/** What the page says of a failed recognition: which page failed, when a scan's earlier pages were kept. */
export function ocrFailureText(failed: { page?: number }, t: (key: string, values?: Record<string, unknown>) => string): string {
  return failed.page !== undefined && failed.page > 1 ? t("capture.ocrFailedOnPage", { page: failed.page }) : t("capture.ocrFailed");
}
