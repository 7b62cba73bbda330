// The edit step's state and actions: the crop cells, detection of the page for each new picture,
// Apply, Continue, the turns and the keys.
import { useCallback, useEffect, useState } from "react";
import { useAtom, useStore } from "../../../../shell/state/jotai";
import { insetCorners, type Corners } from "../scan/corners";
import { cropToRect } from "../scan/cropToRect";
import { detectDocumentCorners } from "../scan/detectCorners";
import { applyImageTransform, turn } from "../scan/imageTransform";
import {
  scanCornersAtom,
  scanCropAppliedAtom,
  scanCroppedImageAtom,
  scanCropModeAtom,
  scanCropRectAtom,
  scanFilterAtom,
  scanFiltersOpenAtom,
  scanFlippedAtom,
  scanPanXAtom,
  scanPanYAtom,
  scanPreRotationAtom,
  scanRotationAtom,
  scanZoomAtom,
  type CropMode,
} from "../scan/scanCells";
import { scanFilter } from "../scan/scanFilters";
import { warpDocument } from "../scan/warpDocument";

/** A quadrilateral without area cannot be straightened: the source stands in for it. */
const warpOrSource = (image: string, corners: Corners) => warpDocument(image, corners).catch(() => image);

export interface CropStepInput {
  image: string;
  imgW: number;
  imgH: number;
  defaultMode: CropMode;
  autoStart: boolean;
  onConfirm: (image: string) => void;
}

export function useCropStep({ image, imgW, imgH, defaultMode, autoStart, onConfirm }: CropStepInput) {
  const [corners, setCorners] = useAtom(scanCornersAtom);
  const [mode, setMode] = useAtom(scanCropModeAtom);
  const [rect, setRect] = useAtom(scanCropRectAtom);
  const [zoom, setZoom] = useAtom(scanZoomAtom);
  const [preRotation, setPreRotation] = useAtom(scanPreRotationAtom);
  const [panX, setPanX] = useAtom(scanPanXAtom);
  const [panY, setPanY] = useAtom(scanPanYAtom);
  const [rotation, setRotation] = useAtom(scanRotationAtom);
  const [flipped, setFlipped] = useAtom(scanFlippedAtom);
  const [filter, setFilter] = useAtom(scanFilterAtom);
  const [filtersOpen, setFiltersOpen] = useAtom(scanFiltersOpenAtom);
  const [applied, setApplied] = useAtom(scanCropAppliedAtom);
  const [cropped, setCropped] = useAtom(scanCroppedImageAtom);
  // The automatic result, for the picture it was made from; any other picture is still detecting.
  const [detection, setDetection] = useState<{ image: string; result: string } | null>(null);
  const detecting = detection?.image !== image;
  const automatic = detecting ? null : detection!.result;
  const store = useStore();
  const [busy, setBusy] = useState<"applying" | "continuing" | null>(null);

  // The turn given before Apply carries on to the result.
  const takeResult = useCallback(
    (result: string) => {
      setCropped(result);
      setApplied(true);
      setRotation(store.get(scanPreRotationAtom));
      setFlipped(false);
      setFilter("none");
      setFiltersOpen(false);
    },
    [setApplied, setCropped, setFilter, setFiltersOpen, setFlipped, setRotation, store],
  );

  // A new picture: corners in force, the default mode, and detection. A result for an older
  // picture is dropped.
  useEffect(() => {
    let current = true;
    const set = store.get(scanCornersAtom);
    const inForce: Corners = set.length === 4 ? set : insetCorners(imgW, imgH);
    if (set.length !== 4) store.set(scanCornersAtom, inForce);
    store.set(scanCropModeAtom, defaultMode);
    (async () => {
      const found = await detectDocumentCorners(image);
      if (!current) return;
      if (found) setCorners(found);
      const result = await warpOrSource(image, found ?? inForce);
      if (!current) return;
      setDetection({ image, result });
      if (autoStart) takeResult(result);
    })();
    return () => {
      current = false;
    };
  }, [image, imgW, imgH, defaultMode, autoStart, setCorners, store, takeResult]);

  const chooseMode = (next: CropMode) => {
    setMode(next);
    setApplied(false);
    setCropped(null);
  };

  const canApply = busy === null && !(mode === "auto" && detecting);
  const apply = async () => {
    if (!canApply) return;
    setBusy("applying");
    try {
      if (mode === "auto") takeResult(automatic ?? image);
      else if (mode === "custom") takeResult(await warpOrSource(image, corners.length === 4 ? (corners as Corners) : insetCorners(imgW, imgH)));
      else if (mode === "rect") takeResult(await cropToRect(image, rect).catch(() => image));
      else takeResult(image);
    } finally {
      setBusy(null);
    }
  };

  const proceed = async () => {
    if (busy || !applied || !cropped) return;
    setBusy("continuing");
    try {
      onConfirm(await applyImageTransform({ src: cropped, rotation, flipped, filterCss: scanFilter(filter).css, format: "image/jpeg", quality: 0.95 }));
    } finally {
      setBusy(null);
    }
  };

  const reset = () => {
    setRotation(0);
    setPreRotation(0);
    setPanX(0);
    setPanY(0);
    setFlipped(false);
    setFilter("none");
    setZoom(1);
  };
  const rotateBy = (by: number) => (applied ? setRotation((r) => turn(r, by)) : setPreRotation((r) => turn(r, by)));
  const toggleFlip = () => setFlipped((f) => !f);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const target = event.target as HTMLElement | null;
      if (target && (target.tagName === "INPUT" || target.tagName === "TEXTAREA" || target.isContentEditable)) return;
      if (event.key === "r" || event.key === "R") rotateBy(event.shiftKey ? -90 : 90);
      else if ((event.key === "f" || event.key === "F") && applied) toggleFlip();
      else if (event.key === "Escape") reset();
      else if (event.key === "Enter") void (applied ? proceed() : apply());
      else return;
      event.preventDefault();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  });

  const editing = !applied && (mode === "custom" || mode === "rect");
  const shown = applied && cropped ? cropped : mode === "auto" ? (automatic ?? image) : image;
  const cover = busy === "applying" ? "APPLYING…" : busy === "continuing" ? "PROCESSING…" : mode === "auto" && detecting && !applied ? "DETECTING…" : null;

  return {
    mode,
    chooseMode,
    corners,
    setCorners,
    rect,
    setRect,
    zoom,
    setZoom,
    preRotation,
    pan: { x: panX, y: panY },
    panBy: (dx: number, dy: number) => (setPanX((x) => x + dx), setPanY((y) => y + dy)),
    rotation,
    flipped,
    toggleFlip,
    filter,
    setFilter,
    filtersOpen,
    toggleFilters: () => setFiltersOpen((o) => !o),
    applied,
    cropped,
    busy,
    canApply,
    apply,
    proceed,
    reset,
    rotateBy,
    editing,
    shown,
    cover,
  };
}

export type CropStepState = ReturnType<typeof useCropStep>;
