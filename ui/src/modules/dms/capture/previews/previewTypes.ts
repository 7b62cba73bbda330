import type { PreviewSet, PreviewSize } from "../../state/types";

export type { PreviewSet };

// The preview sizes the server stores, in the order every loop over them runs.
export const PREVIEW_WIDTHS: Readonly<Record<PreviewSize, number>> = { sm: 300, md: 800, lg: 1500, xl: 2500 };
export const PREVIEW_SIZE_KEYS: readonly PreviewSize[] = ["sm", "md", "lg", "xl"];

export const emptyPreviewSet = (): PreviewSet => ({ thumb_b64: null, blobs: {} });

export const hasImages = (set: PreviewSet): boolean => Object.keys(set.blobs).length > 0;

/** No previews at all above this size; no image thumbnail (a second full decode) above the other. */
export const MAX_PREVIEW_BYTES = 200 * 1024 * 1024;
export const MAX_THUMB_IMAGE_BYTES = 50 * 1024 * 1024;

export const JPEG_QUALITY = 0.85;
export const THUMB_SIZE = 20;
