// Previews of pictures the web view decodes itself: images, video frames, a page drawn elsewhere.
import { coverThumb, decodeImage, scaleToJpeg, withObjectUrl, type PictureSource } from "./canvasImages";
import { waitForEvent } from "./waitFor";
import { emptyPreviewSet, MAX_THUMB_IMAGE_BYTES, PREVIEW_SIZE_KEYS, PREVIEW_WIDTHS, type PreviewSet } from "./previewTypes";

export const FIRST_FRAME_TIMEOUT_MS = 10_000;
export const SEEK_TIMEOUT_MS = 3_000;

async function scaledBlobs(source: PictureSource): Promise<PreviewSet["blobs"]> {
  const blobs: PreviewSet["blobs"] = {};
  for (const key of PREVIEW_SIZE_KEYS) {
    const blob = await scaleToJpeg(source, PREVIEW_WIDTHS[key]);
    if (blob) blobs[key] = blob;
  }
  return blobs;
}

export async function imageBlurThumb(file: File): Promise<string | null> {
  if (!file.type.startsWith("image/") || file.size > MAX_THUMB_IMAGE_BYTES) return null;
  try {
    return await withObjectUrl(file, async (url) => coverThumb(await decodeImage(url), "transparent"));
  } catch {
    return null;
  }
}

export async function imagePreviews(file: File): Promise<PreviewSet> {
  try {
    const blobs = await withObjectUrl(file, async (url) => scaledBlobs(await decodeImage(url)));
    return { blobs, thumb_b64: await imageBlurThumb(file) };
  } catch {
    return emptyPreviewSet();
  }
}

/** Where a clip is read: its first frame when short, else min(0.5 s, a quarter in). */
export function videoSeekTime(duration: number): number | null {
  return Number.isFinite(duration) && duration > 0.6 ? Math.min(0.5, duration / 4) : null;
}

export async function videoPreviews(file: File): Promise<PreviewSet> {
  try {
    return await withObjectUrl(file, async (url) => {
      const video = document.createElement("video");
      video.muted = true;
      video.playsInline = true;
      video.preload = "auto";
      try {
        const loaded = waitForEvent(video, "loadeddata", FIRST_FRAME_TIMEOUT_MS);
        video.src = url;
        await loaded;
        const at = videoSeekTime(video.duration);
        if (at !== null) {
          const seeked = waitForEvent(video, "seeked", SEEK_TIMEOUT_MS);
          video.currentTime = at;
          await seeked;
        }
        return { blobs: await scaledBlobs(video), thumb_b64: coverThumb(video, "transparent") };
      } finally {
        video.removeAttribute("src");
        video.load();
      }
    });
  } catch {
    return emptyPreviewSet();
  }
}

export async function enginePreviewsFromDataUrl(dataUrl: string): Promise<PreviewSet> {
  try {
    const image = await decodeImage(dataUrl);
    return { blobs: await scaledBlobs(image), thumb_b64: coverThumb(image, "white") };
  } catch (error) {
    console.warn("enginePreviewsFromDataUrl failed:", error);
    return emptyPreviewSet();
  }
}
