// The drawn cards of a file without a picture, at every preview size.
import { canvasFontsReady, canvasToBlob, makeCanvas } from "./canvasImages";
import { drawPlaceholderCard } from "./placeholderCard";
import { fileKindStyle, type FileFamilyStyle } from "../../../../kit/fileKindStyle";
import { JPEG_QUALITY, PREVIEW_SIZE_KEYS, PREVIEW_WIDTHS, THUMB_SIZE, type PreviewSet } from "./previewTypes";

function placeholderThumb(style: FileFamilyStyle): string | null {
  const canvas = makeCanvas(THUMB_SIZE, THUMB_SIZE);
  const ctx = canvas.getContext("2d");
  if (!ctx) return null;
  ctx.fillStyle = style.bg;
  ctx.fillRect(0, 0, THUMB_SIZE, THUMB_SIZE);
  ctx.fillStyle = style.fg;
  ctx.font = "bold 11px sans-serif";
  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  ctx.fillText(Array.from(style.label).slice(0, 3).join(""), 10, 11);
  return canvas.toDataURL("image/png");
}

export async function placeholderPreviews(file: Pick<File, "type" | "name">): Promise<PreviewSet> {
  const style = fileKindStyle(file.name, file.type);
  await canvasFontsReady();
  const blobs: PreviewSet["blobs"] = {};
  for (const key of PREVIEW_SIZE_KEYS) {
    const width = PREVIEW_WIDTHS[key];
    const height = Math.round(width * 1.1);
    const canvas = makeCanvas(width, height);
    if (!drawPlaceholderCard(width, height, style, file.name, canvas)) continue;
    const blob = await canvasToBlob(canvas, "image/jpeg", JPEG_QUALITY);
    if (blob) blobs[key] = blob;
  }
  return { blobs, thumb_b64: placeholderThumb(style) };
}
