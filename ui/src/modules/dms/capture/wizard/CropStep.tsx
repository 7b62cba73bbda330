// The edit step: the page found automatically, a hand-placed quadrilateral, a rectangle or no
// crop; then turns, mirror and a colour filter on the result.
import { FlipHorizontal2, RotateCcw, RotateCw, SlidersHorizontal, Undo2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { containedSize, preRotationScale } from "../scan/cropRules";
import type { CropMode } from "../scan/scanCells";
import { SCAN_FILTERS, scanFilter } from "../scan/scanFilters";
import { QuadOverlay, RectOverlay } from "./CropOverlays";
import { IBtn, MONO, SCAN_ACCENT } from "./ScanParts";
import { useCropDrag } from "./useCropDrag";
import { useCropStep } from "./useCropStep";
import { COLOURS } from "../../../../kit/tokens";

const MODES: Array<{ mode: CropMode; label: string }> = [
  { mode: "auto", label: "AUTO" },
  { mode: "custom", label: "CUSTOM" },
  { mode: "rect", label: "RECT" },
  { mode: "none", label: "NO CROP" },
];

export interface CropStepProps {
  image: string;
  imgW: number;
  imgH: number;
  defaultMode?: CropMode;
  autoStart?: boolean;
  onConfirm: (image: string) => void;
}

export function CropStep({ image, imgW, imgH, defaultMode = "auto", autoStart = false, onConfirm }: CropStepProps) {
  const crop = useCropStep({ image, imgW, imgH, defaultMode, autoStart, onConfirm });
  const { mode, applied, cropped, rotation, flipped, filter, busy } = crop;
  const view = useRef<HTMLDivElement>(null);
  const imageBox = useRef<HTMLDivElement>(null);
  const drag = useCropDrag(crop, imgW, imgH, { view, imageBox });
  const [viewSize, setViewSize] = useState({ width: 0, height: 0 });

  useEffect(() => {
    const element = view.current;
    if (!element) return;
    const observer = new ResizeObserver(([entry]) => setViewSize({ width: entry.contentRect.width, height: entry.contentRect.height }));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const k = preRotationScale(viewSize.width, viewSize.height, crop.preRotation);
  // The picture and its overlay share one box of the picture's own proportions.
  const box = containedSize(imgW, imgH, viewSize.width, viewSize.height);

  return (
    <div style={{ flex: 1, display: "flex", flexDirection: "column", background: COLOURS.black, color: COLOURS.surface, minHeight: 0 }}>
      <div role="toolbar" aria-label="Crop mode" style={{ display: "flex", gap: 6, justifyContent: "center", padding: 8 }}>
        {MODES.map(({ mode: m, label }) => (
          <button key={m} type="button" aria-pressed={mode === m} onClick={() => crop.chooseMode(m)} style={{ fontFamily: MONO, fontSize: 10, fontWeight: 700, padding: "4px 10px", borderRadius: 6, border: 0, background: mode === m ? SCAN_ACCENT : COLOURS.grey800, color: COLOURS.surface, cursor: "pointer" }}>
            {label}
          </button>
        ))}
      </div>

      <div
        ref={view}
        data-testid="edit-view"
        style={{ position: "relative", flex: 1, minHeight: 0, overflow: "hidden", display: "flex", alignItems: "center", justifyContent: "center", touchAction: "none", userSelect: "none" }}
        {...drag.viewHandlers}
      >
        {crop.editing ? (
          <div style={{ flex: "none", transform: `translate(${crop.pan.x}px, ${crop.pan.y}px) rotate(${crop.preRotation}deg) scale(${crop.zoom * k})` }}>
            <div ref={imageBox} style={{ position: "relative", width: box.width, height: box.height }}>
              <img src={image} alt="Captured page" style={{ width: "100%", height: "100%", display: "block" }} draggable={false} />
              {mode === "custom" && crop.corners.length === 4 && <QuadOverlay corners={crop.corners} imgW={imgW} imgH={imgH} onHandleDown={drag.startCorner} />}
              {mode === "rect" && <RectOverlay rect={crop.rect} onHandleDown={drag.startRect} />}
            </div>
          </div>
        ) : (
          <img
            src={crop.shown}
            alt={applied ? "Cropped page" : "Captured page"}
            style={{ maxWidth: "100%", maxHeight: "100%", objectFit: "contain", transform: applied ? `rotate(${rotation}deg) scaleX(${flipped ? -1 : 1})` : `rotate(${crop.preRotation}deg)`, filter: applied ? scanFilter(filter).css : "none" }}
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
        {crop.cover && (
          <div style={{ position: "absolute", inset: 0, display: "flex", alignItems: "center", justifyContent: "center", background: "rgba(0,0,0,.6)", fontFamily: MONO, fontSize: 11, fontWeight: 700, letterSpacing: 1 }}>{crop.cover}</div>
        )}
      </div>

      {crop.editing && (
        <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "4px 12px" }}>
          <span style={{ fontFamily: MONO, fontSize: 10 }}>{Math.round(crop.zoom * 100)}%</span>
          <input aria-label="Zoom" type="range" min={1} max={4} step={0.05} value={crop.zoom} onChange={(e) => crop.setZoom(Number(e.target.value))} style={{ flex: 1, accentColor: SCAN_ACCENT }} />
        </div>
      )}
      {applied && crop.filtersOpen && cropped && (
        <div style={{ display: "flex", gap: 8, justifyContent: "center", padding: 8 }}>
          {SCAN_FILTERS.map((f) => (
            <button key={f.key} type="button" aria-pressed={filter === f.key} onClick={() => crop.setFilter(f.key)} style={{ border: 0, background: "transparent", color: COLOURS.surface, cursor: "pointer", fontFamily: MONO, fontSize: 8 }}>
              <img src={cropped} alt="" style={{ width: 48, height: 48, objectFit: "cover", filter: f.css, outline: filter === f.key ? `2px solid ${SCAN_ACCENT}` : "none" }} />
              <div>{f.label.toUpperCase()}</div>
            </button>
          ))}
        </div>
      )}

      <div style={{ display: "flex", alignItems: "center", justifyContent: "center", gap: 10, padding: "8px 12px 16px" }}>
        <IBtn title="Rotate left (Shift+R)" onClick={() => crop.rotateBy(-90)}>
          <RotateCcw size={16} />
        </IBtn>
        <IBtn title="Rotate right (R)" onClick={() => crop.rotateBy(90)}>
          <RotateCw size={16} />
        </IBtn>
        <IBtn title={applied ? "Flip horizontal (F)" : "Flip available after Apply"} disabled={!applied} active={flipped} onClick={crop.toggleFlip}>
          <FlipHorizontal2 size={16} />
        </IBtn>
        <IBtn title={applied ? "Filters" : "Filters available after Apply"} disabled={!applied} active={crop.filtersOpen} onClick={crop.toggleFilters}>
          <SlidersHorizontal size={16} />
        </IBtn>
        <IBtn title="Reset transforms (Esc)" onClick={crop.reset}>
          <Undo2 size={16} />
        </IBtn>
        {applied ? (
          <button type="button" disabled={busy !== null} onClick={() => void crop.proceed()} style={actionStyle(busy !== null)}>
            {busy === "continuing" ? "SAVING…" : "CONTINUE"}
          </button>
        ) : (
          <button type="button" disabled={!crop.canApply} onClick={() => void crop.apply()} style={actionStyle(!crop.canApply)}>
            {busy === "applying" ? "WORKING…" : "APPLY CROP"}
          </button>
        )}
      </div>
    </div>
  );
}

const actionStyle = (disabled: boolean) =>
  ({ fontFamily: MONO, fontSize: 11, fontWeight: 700, padding: "10px 18px", borderRadius: 8, border: 0, background: SCAN_ACCENT, color: COLOURS.surface, opacity: disabled ? 0.5 : 1, cursor: disabled ? "default" : "pointer" }) as const;
