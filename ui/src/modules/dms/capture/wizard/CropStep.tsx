// The edit step: the page found automatically, a hand-placed quadrilateral, a rectangle or no
// crop; then turns, mirror and a colour filter on the result.
import { useAtom, useStore } from "jotai";
import { FlipHorizontal2, RotateCcw, RotateCw, SlidersHorizontal, Undo2 } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { insetCorners, type Corners, type Point } from "../scan/corners";
import { clampCorner, dragRectHandle, preRotationScale, type RectHandle } from "../scan/cropRules";
import { cropToRect } from "../scan/cropToRect";
import { detectDocumentCorners } from "../scan/detectCorners";
import { applyImageTransform, type Rotation } from "../scan/imageTransform";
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
import { SCAN_FILTERS, scanFilter } from "../scan/scanFilters";
import { warpDocument } from "../scan/warpDocument";
import { IBtn, MONO, SCAN_ACCENT } from "./ScanParts";

const MODES: Array<{ mode: CropMode; label: string }> = [
  { mode: "auto", label: "AUTO" },
  { mode: "custom", label: "CUSTOM" },
  { mode: "rect", label: "RECT" },
  { mode: "none", label: "NO CROP" },
];
const turn = (rotation: Rotation, by: number) => ((((rotation + by) % 360) + 360) % 360) as Rotation;

/** A quadrilateral without area cannot be straightened: the source stands in for it. */
const warpOrSource = (image: string, corners: Corners) => warpDocument(image, corners).catch(() => image);

export interface CropStepProps {
  image: string;
  imgW: number;
  imgH: number;
  defaultMode?: CropMode;
  autoStart?: boolean;
  onConfirm: (image: string) => void;
}

export function CropStep({ image, imgW, imgH, defaultMode = "auto", autoStart = false, onConfirm }: CropStepProps) {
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
  const [viewSize, setViewSize] = useState({ width: 0, height: 0 });
  const store = useStore();
  const [busy, setBusy] = useState<"applying" | "continuing" | null>(null);
  const view = useRef<HTMLDivElement>(null);
  const svg = useRef<SVGSVGElement>(null);
  const imageBox = useRef<HTMLDivElement>(null);
  const dragging = useRef<{ kind: "corner"; index: number } | { kind: "rect"; handle: RectHandle } | { kind: "pan"; from: Point } | null>(null);
  const currentImage = useRef(image);

  const takeResult = useCallback(
    (result: string) => {
      setCropped(result);
      setApplied(true);
      setRotation(0);
      setFlipped(false);
      setFilter("none");
      setFiltersOpen(false);
    },
    [setApplied, setCropped, setFilter, setFiltersOpen, setFlipped, setRotation],
  );

  // A new picture: corners in force, the default mode, and detection. A result for an older
  // picture is dropped.
  useEffect(() => {
    currentImage.current = image;
    const set = store.get(scanCornersAtom);
    const inForce: Corners = set.length === 4 ? set : insetCorners(imgW, imgH);
    if (set.length !== 4) store.set(scanCornersAtom, inForce);
    store.set(scanCropModeAtom, defaultMode);
    (async () => {
      const found = await detectDocumentCorners(image);
      if (currentImage.current !== image) return;
      if (found) setCorners(found);
      const result = await warpOrSource(image, found ?? inForce);
      if (currentImage.current !== image) return;
      setDetection({ image, result });
      if (autoStart) takeResult(result);
    })();
  }, [image, imgW, imgH, defaultMode, autoStart, setCorners, store, takeResult]);

  useEffect(() => {
    const element = view.current;
    if (!element) return;
    const observer = new ResizeObserver(([entry]) => setViewSize({ width: entry.contentRect.width, height: entry.contentRect.height }));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const chooseMode = (next: CropMode) => {
    setMode(next);
    setApplied(false);
    setCropped(null);
  };

  const apply = async () => {
    if (busy || (mode === "auto" && detecting)) return;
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

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const target = event.target as HTMLElement | null;
      if (target && (target.tagName === "INPUT" || target.tagName === "TEXTAREA" || target.isContentEditable)) return;
      if (event.key === "r" || event.key === "R") rotateBy(event.shiftKey ? -90 : 90);
      else if ((event.key === "f" || event.key === "F") && applied) setFlipped((f) => !f);
      else if (event.key === "Escape") reset();
      else if (event.key === "Enter") void (applied ? proceed() : apply());
      else return;
      event.preventDefault();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  });

  const svgPoint = (event: ReactPointerEvent): Point => {
    const matrix = svg.current?.getScreenCTM();
    if (!matrix) return { x: 0, y: 0 };
    const p = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
    return { x: p.x, y: p.y };
  };
  const boxPercent = (event: ReactPointerEvent): Point => {
    const box = imageBox.current?.getBoundingClientRect();
    if (!box || box.width === 0 || box.height === 0) return { x: 0, y: 0 };
    return { x: ((event.clientX - box.left) / box.width) * 100, y: ((event.clientY - box.top) / box.height) * 100 };
  };
  const onMove = (event: ReactPointerEvent) => {
    const drag = dragging.current;
    if (!drag) return;
    if (drag.kind === "corner" && corners.length === 4) {
      const next = [...corners] as Corners;
      next[drag.index] = clampCorner(svgPoint(event), imgW, imgH);
      setCorners(next);
    } else if (drag.kind === "rect") setRect(dragRectHandle(rect, drag.handle, boxPercent(event)));
    else if (drag.kind === "pan" && zoom > 1) {
      setPanX((x) => x + event.clientX - drag.from.x);
      setPanY((y) => y + event.clientY - drag.from.y);
      dragging.current = { kind: "pan", from: { x: event.clientX, y: event.clientY } };
    }
  };

  const editing = !applied && (mode === "custom" || mode === "rect");
  const k = preRotationScale(viewSize.width, viewSize.height, preRotation);
  const u = 0.028 * Math.min(imgW, imgH);
  const v = 0.004 * Math.min(imgW, imgH);
  const shown = applied && cropped ? cropped : mode === "auto" ? (automatic ?? image) : image;
  const cover = busy === "applying" ? "APPLYING…" : busy === "continuing" ? "PROCESSING…" : mode === "auto" && detecting && !applied ? "DETECTING…" : null;
  const aspect = `${imgW} / ${imgH}`;

  return (
    <div style={{ flex: 1, display: "flex", flexDirection: "column", background: "#000", color: "#fff", minHeight: 0 }}>
      <div role="toolbar" aria-label="Crop mode" style={{ display: "flex", gap: 6, justifyContent: "center", padding: 8 }}>
        {MODES.map(({ mode: m, label }) => (
          <button key={m} type="button" aria-pressed={mode === m} onClick={() => chooseMode(m)} style={{ fontFamily: MONO, fontSize: 10, fontWeight: 700, padding: "4px 10px", borderRadius: 6, border: 0, background: mode === m ? SCAN_ACCENT : "#1f2937", color: "#fff", cursor: "pointer" }}>
            {label}
          </button>
        ))}
      </div>

      <div
        ref={view}
        data-testid="edit-view"
        style={{ position: "relative", flex: 1, overflow: "hidden", display: "flex", alignItems: "center", justifyContent: "center", touchAction: "none" }}
        onPointerDown={(e) => {
          if (editing && !dragging.current) dragging.current = { kind: "pan", from: { x: e.clientX, y: e.clientY } };
        }}
        onPointerMove={onMove}
        onPointerUp={() => (dragging.current = null)}
        onPointerLeave={() => (dragging.current = null)}
      >
        {editing ? (
          <div style={{ width: "100%", height: "100%", display: "flex", alignItems: "center", justifyContent: "center", transform: `translate(${panX}px, ${panY}px) rotate(${preRotation}deg) scale(${zoom * k})` }}>
            <div ref={imageBox} style={{ position: "relative", aspectRatio: aspect, maxWidth: "100%", maxHeight: "100%", width: imgW >= imgH ? "100%" : "auto", height: imgW >= imgH ? "auto" : "100%" }}>
              <img src={image} alt="Captured page" style={{ width: "100%", height: "100%", display: "block" }} draggable={false} />
              {mode === "custom" && corners.length === 4 && (
                <svg ref={svg} viewBox={`0 0 ${imgW} ${imgH}`} style={{ position: "absolute", inset: 0, width: "100%", height: "100%" }}>
                  <path fillRule="evenodd" fill="rgba(0,0,0,.52)" d={`M0 0H${imgW}V${imgH}H0Z M${corners.map((p) => `${p.x} ${p.y}`).join(" L")}Z`} />
                  <polygon points={corners.map((p) => `${p.x},${p.y}`).join(" ")} fill="none" stroke="#fff" strokeWidth={v} strokeDasharray={`${6 * v} ${3 * v}`} />
                  {corners.map((p, index) => (
                    <g key={index} data-testid={`corner-${index}`} style={{ cursor: "grab" }} onPointerDown={(e) => ((dragging.current = { kind: "corner", index }), e.stopPropagation())}>
                      <circle cx={p.x} cy={p.y} r={2.4 * u} fill="rgba(255,255,255,.15)" stroke="rgba(255,255,255,.5)" strokeWidth={v} />
                      <circle cx={p.x} cy={p.y} r={0.9 * u} fill="#fff" />
                    </g>
                  ))}
                </svg>
              )}
              {mode === "rect" && (
                <div style={{ position: "absolute", left: `${rect.x}%`, top: `${rect.y}%`, width: `${rect.w}%`, height: `${rect.h}%`, border: "2px solid #fff", boxShadow: "0 0 0 9999px rgba(0,0,0,.52)" }}>
                  {[33.3, 66.6].map((at) => (
                    <span key={at}>
                      <span style={{ position: "absolute", left: `${at}%`, top: 0, bottom: 0, width: 1, background: "rgba(255,255,255,.4)" }} />
                      <span style={{ position: "absolute", top: `${at}%`, left: 0, right: 0, height: 1, background: "rgba(255,255,255,.4)" }} />
                    </span>
                  ))}
                  {(["tl", "tr", "br", "bl"] as const).map((handle) => (
                    <span
                      key={handle}
                      data-testid={`rect-${handle}`}
                      onPointerDown={(e) => ((dragging.current = { kind: "rect", handle }), e.stopPropagation())}
                      style={{ position: "absolute", width: 16, height: 16, background: "#fff", cursor: "grab", [handle[0] === "t" ? "top" : "bottom"]: -8, [handle[1] === "l" ? "left" : "right"]: -8 }}
                    />
                  ))}
                </div>
              )}
            </div>
          </div>
        ) : (
          <img
            src={shown}
            alt={applied ? "Cropped page" : "Captured page"}
            style={{ maxWidth: "100%", maxHeight: "100%", objectFit: "contain", transform: applied ? `rotate(${rotation}deg) scaleX(${flipped ? -1 : 1})` : `rotate(${preRotation}deg)`, filter: applied ? scanFilter(filter).css : "none" }}
          />
        )}
        {applied && (
          <div style={{ position: "absolute", top: 8, left: 8, display: "flex", gap: 6 }}>
            {[rotation ? `${rotation}°` : null, flipped ? "FLIPPED" : null, filter !== "none" ? scanFilter(filter).label.toUpperCase() : null].filter(Boolean).map((badge) => (
              <span key={badge} style={{ fontFamily: MONO, fontSize: 9, fontWeight: 700, padding: "2px 6px", borderRadius: 4, background: "rgba(0,0,0,.55)", color: SCAN_ACCENT }}>
                {badge}
              </span>
            ))}
          </div>
        )}
        {cover && (
          <div style={{ position: "absolute", inset: 0, display: "flex", alignItems: "center", justifyContent: "center", background: "rgba(0,0,0,.6)", fontFamily: MONO, fontSize: 11, fontWeight: 700, letterSpacing: 1 }}>{cover}</div>
        )}
      </div>

      {editing && (
        <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "4px 12px" }}>
          <span style={{ fontFamily: MONO, fontSize: 10 }}>{Math.round(zoom * 100)}%</span>
          <input aria-label="Zoom" type="range" min={1} max={4} step={0.05} value={zoom} onChange={(e) => setZoom(Number(e.target.value))} style={{ flex: 1, accentColor: SCAN_ACCENT }} />
        </div>
      )}
      {applied && filtersOpen && cropped && (
        <div style={{ display: "flex", gap: 8, justifyContent: "center", padding: 8 }}>
          {SCAN_FILTERS.map((f) => (
            <button key={f.key} type="button" aria-pressed={filter === f.key} onClick={() => setFilter(f.key)} style={{ border: 0, background: "transparent", color: "#fff", cursor: "pointer", fontFamily: MONO, fontSize: 8 }}>
              <img src={cropped} alt="" style={{ width: 48, height: 48, objectFit: "cover", filter: f.css, outline: filter === f.key ? `2px solid ${SCAN_ACCENT}` : "none" }} />
              <div>{f.label.toUpperCase()}</div>
            </button>
          ))}
        </div>
      )}

      <div style={{ display: "flex", alignItems: "center", justifyContent: "center", gap: 10, padding: "8px 12px 16px" }}>
        <IBtn title="Rotate left (Shift+R)" onClick={() => rotateBy(-90)}>
          <RotateCcw size={16} />
        </IBtn>
        <IBtn title="Rotate right (R)" onClick={() => rotateBy(90)}>
          <RotateCw size={16} />
        </IBtn>
        <IBtn title={applied ? "Flip horizontal (F)" : "Flip available after Apply"} disabled={!applied} active={flipped} onClick={() => setFlipped((f) => !f)}>
          <FlipHorizontal2 size={16} />
        </IBtn>
        <IBtn title={applied ? "Filters" : "Filters available after Apply"} disabled={!applied} active={filtersOpen} onClick={() => setFiltersOpen((o) => !o)}>
          <SlidersHorizontal size={16} />
        </IBtn>
        <IBtn title="Reset transforms (Esc)" onClick={reset}>
          <Undo2 size={16} />
        </IBtn>
        {applied ? (
          <button type="button" disabled={busy !== null} onClick={() => void proceed()} style={actionStyle(busy !== null)}>
            {busy === "continuing" ? "SAVING…" : "CONTINUE"}
          </button>
        ) : (
          <button type="button" disabled={busy !== null || (mode === "auto" && detecting)} onClick={() => void apply()} style={actionStyle(busy !== null || (mode === "auto" && detecting))}>
            {busy === "applying" ? "WORKING…" : "APPLY CROP"}
          </button>
        )}
      </div>
    </div>
  );
}

const actionStyle = (disabled: boolean) =>
  ({ fontFamily: MONO, fontSize: 11, fontWeight: 700, padding: "10px 18px", borderRadius: 8, border: 0, background: SCAN_ACCENT, color: "#fff", opacity: disabled ? 0.5 : 1, cursor: disabled ? "default" : "pointer" }) as const;
