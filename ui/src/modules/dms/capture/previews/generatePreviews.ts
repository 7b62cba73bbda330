// Previews made in the page before an upload: a rendered picture when the content has one, else
// the drawn card. Never fails.
import { imagePreviews, videoPreviews } from "./imagePreviews";
import { pdfPreviews } from "./pdfPreviews";
import { placeholderPreviews } from "./placeholderPreviews";
import { emptyPreviewSet, hasImages, MAX_PREVIEW_BYTES, type PreviewSet } from "./previewTypes";

type Previewer = (file: File) => Promise<PreviewSet>;

/** Chosen by MIME type only: a PDF without a type gets its card, not a rendered page. */
function contentPreviewer(mimeType: string): Previewer | null {
  if (mimeType.startsWith("image/")) return imagePreviews;
  if (mimeType.startsWith("video/")) return videoPreviews;
  if (mimeType === "application/pdf") return pdfPreviews;
  return null;
}

export async function generatePreviews(file: File): Promise<PreviewSet> {
  if (file.size > MAX_PREVIEW_BYTES) return emptyPreviewSet();
  const previewer = contentPreviewer(file.type);
  if (previewer) {
    const set = await previewer(file);
    if (hasImages(set)) return set;
  }
  return placeholderPreviews(file);
}
