// Hands the upload road its preview maker; called once at the main page's start-up.
import { setPreviewMaker } from "../../state/previewMaker";
import { generatePreviews } from "./generatePreviews";
import { enginePreviewsFromDataUrl } from "./imagePreviews";

export function registerCapturePreviews(): void {
  setPreviewMaker({ generatePreviews, enginePreviewsFromDataUrl });
}
