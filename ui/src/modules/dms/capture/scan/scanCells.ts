// The scan cells shared by the edit step, the fields step and the wizard; they outlive the page.
import { atom } from "../../../../shell/state/jotai";
import type { Corners } from "./corners";
import type { CropRect } from "./cropToRect";
import type { Rotation } from "./imageTransform";
import type { ScanFilterKey } from "./scanFilters";

export type CropMode = "auto" | "custom" | "rect" | "none";

export const INITIAL_CROP_RECT: CropRect = { x: 5, y: 4, w: 90, h: 92 };

export const scanCornersAtom = atom<Corners | []>([]);
export const scanCropModeAtom = atom<CropMode>("auto");
export const scanCropRectAtom = atom<CropRect>(INITIAL_CROP_RECT);
export const scanZoomAtom = atom(1);
export const scanPreRotationAtom = atom<Rotation>(0);
export const scanPanXAtom = atom(0);
export const scanPanYAtom = atom(0);
export const scanRotationAtom = atom<Rotation>(0);
export const scanFlippedAtom = atom(false);
export const scanFilterAtom = atom<ScanFilterKey>("none");
export const scanFiltersOpenAtom = atom(false);
export const scanCropAppliedAtom = atom(false);
export const scanCroppedImageAtom = atom<string | null>(null);

export const resetScanStateAtom = atom(null, (_get, set) => {
  set(scanCornersAtom, []);
  set(scanCropModeAtom, "auto");
  set(scanCropRectAtom, INITIAL_CROP_RECT);
  set(scanZoomAtom, 1);
  set(scanPreRotationAtom, 0);
  set(scanPanXAtom, 0);
  set(scanPanYAtom, 0);
  set(scanRotationAtom, 0);
  set(scanFlippedAtom, false);
  set(scanFilterAtom, "none");
  set(scanFiltersOpenAtom, false);
  set(scanCropAppliedAtom, false);
  set(scanCroppedImageAtom, null);
});

/** A new capture never inherits the crop applied to the previous one. */
export const clearAppliedCropAtom = atom(null, (_get, set) => {
  set(scanCropAppliedAtom, false);
  set(scanCroppedImageAtom, null);
});
