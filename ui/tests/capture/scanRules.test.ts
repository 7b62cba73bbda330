// @vitest-environment node
import { createStore } from "jotai";
import { describe, expect, it } from "vitest";
import {
  clearAppliedCropAtom,
  resetScanStateAtom,
  scanCornersAtom,
  scanCropAppliedAtom,
  scanCropModeAtom,
  scanCropRectAtom,
  scanCroppedImageAtom,
  scanFilterAtom,
  scanRotationAtom,
} from "../../src/modules/dms/capture/scan/scanCells";
import { filterPixels } from "../../src/modules/dms/capture/scan/scanFilters";
import { afterCapture } from "../../src/modules/dms/capture/scan/wizardRules";

describe("pixel filters", () => {
  it.each([
    ["grayscale(1)", [255, 0, 0], [54, 54, 54]],
    ["sepia(.75)", [255, 255, 255], [255, 255, 243]],
    // black stays black: contrast clamps at 0 before brightness scales
    ["contrast(1.5) brightness(1.05)", [0, 128, 255], [0, 135, 255]],
    ["saturate(1.8) contrast(1.1)", [200, 100, 50], [255, 82, 0]],
    ["none", [12, 34, 56], [12, 34, 56]],
  ])("%s of %j", (css, rgb, expected) => {
    const data = new Uint8ClampedArray([...rgb, 77]);
    filterPixels(data, css);
    expect(Array.from(data)).toEqual([...expected, 77]);
  });
});

describe("after the shutter", () => {
  it.each([
    [false, "auto", { step: "edit" }],
    [false, "none", { step: "edit" }],
    [true, "none", { step: "fields", image: "as-captured" }],
    [true, "auto", { step: "fields", image: "warped" }],
    [true, "rect", { step: "fields", image: "warped" }],
  ] as const)("skip edit %s, mode %s", (skipCrop, defaultCropMode, next) => {
    expect(afterCapture({ skipCrop, editAfterCrop: false, defaultCropMode })).toEqual(next);
  });

  it("a new capture drops the applied crop but keeps the mode and corners", () => {
    const store = createStore();
    store.set(scanCropModeAtom, "rect");
    store.set(scanCornersAtom, [{ x: 1, y: 1 }, { x: 9, y: 1 }, { x: 9, y: 9 }, { x: 1, y: 9 }]);
    store.set(scanCropAppliedAtom, true);
    store.set(scanCroppedImageAtom, "data:image/jpeg;base64,AA");
    store.set(clearAppliedCropAtom);
    expect([store.get(scanCropAppliedAtom), store.get(scanCroppedImageAtom), store.get(scanCropModeAtom)]).toEqual([false, null, "rect"]);
    expect(store.get(scanCornersAtom)).toHaveLength(4);

    store.set(scanRotationAtom, 90);
    store.set(scanFilterAtom, "sepia");
    store.set(scanCropRectAtom, { x: 0, y: 0, w: 5, h: 5 });
    store.set(resetScanStateAtom);
    expect([store.get(scanCornersAtom), store.get(scanCropModeAtom), store.get(scanRotationAtom), store.get(scanFilterAtom)]).toEqual([[], "auto", 0, "none"]);
    expect(store.get(scanCropRectAtom)).toEqual({ x: 5, y: 4, w: 90, h: 92 });
  });
});
