// Where the shutter leads.
import type { CropMode } from "./scanCells";

export interface ScanSettings {
  skipCrop: boolean;
  editAfterCrop: boolean;
  defaultCropMode: CropMode;
}

export const DEFAULT_SCAN_SETTINGS: ScanSettings = { skipCrop: false, editAfterCrop: false, defaultCropMode: "auto" };

export type AfterCapture = { step: "edit" } | { step: "fields"; image: "as-captured" | "warped" };

export function afterCapture(settings: ScanSettings): AfterCapture {
  if (!settings.skipCrop) return { step: "edit" };
  return { step: "fields", image: settings.defaultCropMode === "none" ? "as-captured" : "warped" };
}

