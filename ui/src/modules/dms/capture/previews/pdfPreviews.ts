// Page 1 of a PDF rendered at exactly each preview width (enlarged too), on white.
import { openPdf, type PdfDocument } from "../../lib/pdfjs";
import { canvasToBlob, coverThumb, decodeImage, makeCanvas, withObjectUrl } from "./canvasImages";
import { emptyPreviewSet, JPEG_QUALITY, PREVIEW_SIZE_KEYS, PREVIEW_WIDTHS, type PreviewSet } from "./previewTypes";
import { COLOURS } from "../../../../kit/tokens";

/** The rendered page on a white canvas of exactly width × height. */
function exactly(rendered: HTMLCanvasElement, width: number, height: number): HTMLCanvasElement {
  if (rendered.width === width && rendered.height === height) return rendered;
  const canvas = makeCanvas(width, height);
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("no 2D canvas");
  ctx.fillStyle = COLOURS.surface;
  ctx.fillRect(0, 0, width, height);
  ctx.drawImage(rendered, 0, 0, width, height);
  return canvas;
}

export async function pdfPreviews(file: File): Promise<PreviewSet> {
  let pdf: PdfDocument | null = null;
  try {
    pdf = await openPdf(await file.arrayBuffer());
    const page = await pdf.pageSize(1);
    const ratio = globalThis.devicePixelRatio || 1;
    const blobs: PreviewSet["blobs"] = {};
    for (const key of PREVIEW_SIZE_KEYS) {
      const width = PREVIEW_WIDTHS[key];
      const height = Math.max(1, Math.round((page.height * width) / page.width));
      const rendered = makeCanvas(1, 1);
      await pdf.renderPage(1, rendered, width / page.width / ratio);
      const blob = await canvasToBlob(exactly(rendered, width, height), "image/jpeg", JPEG_QUALITY);
      if (blob) blobs[key] = blob;
    }
    const thumb = blobs.sm ? await withObjectUrl(blobs.sm, async (url) => coverThumb(await decodeImage(url), "white")) : null;
    return { blobs, thumb_b64: thumb };
  } catch (error) {
    console.warn("pdfPreviews failed:", error);
    return emptyPreviewSet();
  } finally {
    await pdf?.close().catch(() => undefined);
  }
}
