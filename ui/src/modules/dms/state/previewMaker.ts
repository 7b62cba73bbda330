// The slot through which uploads get their previews made in the page. Until the capture code
// fills it, uploads carry no preview parts.
import type { PreviewMaker, PreviewSet } from "./types";

const noPreviews = async (): Promise<PreviewSet> => ({ thumb_b64: null, blobs: {} });

export const emptyPreviewMaker: PreviewMaker = { generatePreviews: noPreviews, enginePreviewsFromDataUrl: noPreviews };

let maker: PreviewMaker = emptyPreviewMaker;

export function setPreviewMaker(next: PreviewMaker): void {
  maker = next;
}

export const previewMaker = (): PreviewMaker => maker;
