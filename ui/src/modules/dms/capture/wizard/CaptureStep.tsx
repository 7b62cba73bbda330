// The camera step: live picture, zoom and pan for the view only, turns, mirror, filter, settings,
// and the shutter.
import { Camera, FlipHorizontal2, Grid3x3, RotateCcw, RotateCw, Settings } from "lucide-react";
import { useEffect, useRef, useState, type PointerEvent } from "react";
import { useTranslation } from "react-i18next";
import type { Point } from "../scan/corners";
import { clampPan, clampZoom, pinchZoom } from "../scan/cropRules";
import { captureVideoFrame, turn, type Rotation } from "../scan/imageTransform";
import { SCAN_FILTERS, scanFilter, type ScanFilterKey } from "../scan/scanFilters";
import type { CropMode } from "../scan/scanCells";
import type { ScanSettings } from "../scan/wizardRules";
import { DarkToggle, IBtn, MONO, MonoLabel, SCAN_ACCENT } from "./ScanParts";
import { cameraFrameDelivered, showsCameraFrame } from "./cameraFrame";
import { useCamera } from "./useCamera";
import { COLOURS } from "../../../../kit/tokens";

export interface CaptureStepProps {
  onCapture: (image: string, width: number, height: number) => void;
  scanSettings: ScanSettings;
  onScanSettingsChange: (settings: ScanSettings) => void;
}

export function CaptureStep({ onCapture, scanSettings, onScanSettingsChange }: CaptureStepProps) {
  const { t } = useTranslation("common");
  const [device, setDevice] = useState<string | null>(null);
  const camera = useCamera(device);
  const video = useRef<HTMLVideoElement>(null);
  const box = useRef<HTMLDivElement>(null);
  const [rotation, setRotation] = useState<Rotation>(0);
  const [flipped, setFlipped] = useState(false);
  const [grid, setGrid] = useState(false);
  const [filter, setFilter] = useState<ScanFilterKey>("none");
  const [zoom, setZoom] = useState(1);
  const [pan, setPan] = useState<Point>({ x: 0, y: 0 });
  const [flash, setFlash] = useState(false);
  const [shooting, setShooting] = useState(false);
  const [refusal, setRefusal] = useState<string | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const pointers = useRef(new Map<number, Point>());
  const panel = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (video.current) video.current.srcObject = camera.stream;
  }, [camera.stream]);

  useEffect(() => {
    if (!settingsOpen) return;
    const close = (event: MouseEvent) => {
      if (!panel.current?.contains(event.target as Node)) setSettingsOpen(false);
    };
    document.addEventListener("mousedown", close);
    return () => document.removeEventListener("mousedown", close);
  }, [settingsOpen]);

  const applyZoom = (next: number) => {
    const z = clampZoom(next);
    setZoom(z);
    const rect = box.current?.getBoundingClientRect();
    setPan((p) => clampPan(p, z, rect?.width ?? 0, rect?.height ?? 0));
  };

  const onPointerMove = (event: PointerEvent) => {
    const previous = pointers.current.get(event.pointerId);
    if (!previous) return;
    const others = [...pointers.current].filter(([id]) => id !== event.pointerId);
    const now = { x: event.clientX, y: event.clientY };
    if (others.length === 1) {
      const other = others[0][1];
      applyZoom(pinchZoom(zoom, Math.hypot(previous.x - other.x, previous.y - other.y), Math.hypot(now.x - other.x, now.y - other.y)));
    } else if (others.length === 0 && zoom > 1) {
      const rect = box.current?.getBoundingClientRect();
      setPan((p) => clampPan({ x: p.x + now.x - previous.x, y: p.y + now.y - previous.y }, zoom, rect?.width ?? 0, rect?.height ?? 0));
    }
    pointers.current.set(event.pointerId, now);
  };

  // One picture per press, from a frame the camera delivered: a second press while one is taken,
  // or a press before the first frame, never hands on an empty black picture.
  const shoot = async () => {
    const element = video.current;
    const stream = camera.stream;
    if (!element || !stream || shooting) return;
    setShooting(true);
    setRefusal(null);
    const delivered = await cameraFrameDelivered(element, stream);
    if (delivered) {
      setFlash(true);
      await new Promise((resolve) => setTimeout(resolve, 100));
      setFlash(false);
    }
    if (!delivered || !showsCameraFrame(element, stream)) {
      setRefusal(t("capture.camera.noFrame"));
      setShooting(false);
      return;
    }
    const image = captureVideoFrame({ video: element, rotation, flipped, filterCss: scanFilter(filter).css });
    const w = element.videoWidth;
    const h = element.videoHeight;
    const swap = rotation === 90 || rotation === 270;
    camera.stop();
    onCapture(image, swap ? h : w, swap ? w : h);
  };

  const modes: CropMode[] = scanSettings.skipCrop ? ["auto", "none"] : ["auto", "custom", "rect", "none"];
  const badges = [filter !== "none" ? scanFilter(filter).label.toUpperCase() : null, rotation ? `${rotation}°` : null, zoom > 1 ? `${zoom.toFixed(1)}×` : null].filter(Boolean);

  return (
    <div style={{ flex: 1, display: "flex", flexDirection: "column", background: COLOURS.black, color: COLOURS.surface, minHeight: 0 }}>
      <div
        ref={box}
        data-testid="camera-view"
        style={{ position: "relative", flex: 1, overflow: "hidden", touchAction: "none" }}
        onPointerDown={(e) => pointers.current.set(e.pointerId, { x: e.clientX, y: e.clientY })}
        onPointerMove={onPointerMove}
        onPointerUp={(e) => pointers.current.delete(e.pointerId)}
        onPointerCancel={(e) => pointers.current.delete(e.pointerId)}
      >
        {camera.failed ? (
          <p style={{ position: "absolute", inset: 0, display: "flex", alignItems: "center", justifyContent: "center", fontFamily: MONO, fontSize: 12 }}>Camera access denied or unavailable.</p>
        ) : (
          <video
            ref={video}
            autoPlay
            muted
            playsInline
            style={{
              width: "100%",
              height: "100%",
              objectFit: "contain",
              transform: `translate(${pan.x}px, ${pan.y}px) rotate(${rotation}deg) scaleX(${flipped ? -1 : 1}) scale(${zoom})`,
              filter: scanFilter(filter).css,
            }}
          />
        )}
        {grid && (
          <svg style={{ position: "absolute", inset: 0, width: "100%", height: "100%", pointerEvents: "none" }} viewBox="0 0 100 100" preserveAspectRatio="none">
            {[33.3, 66.6].map((at) => (
              <g key={at} stroke="rgba(255,255,255,.35)" strokeWidth={0.2}>
                <line x1={at} y1={0} x2={at} y2={100} />
                <line x1={0} y1={at} x2={100} y2={at} />
              </g>
            ))}
          </svg>
        )}
        {(["tl", "tr", "bl", "br"] as const).map((corner) => (
          <span
            key={corner}
            style={{
              position: "absolute",
              width: 20,
              height: 20,
              pointerEvents: "none",
              borderColor: COLOURS.surface,
              borderStyle: "solid",
              borderWidth: `${corner[0] === "t" ? 2 : 0}px ${corner[1] === "r" ? 2 : 0}px ${corner[0] === "b" ? 2 : 0}px ${corner[1] === "l" ? 2 : 0}px`,
              top: corner[0] === "t" ? 22 : undefined,
              bottom: corner[0] === "b" ? 126 : undefined,
              left: corner[1] === "l" ? 22 : undefined,
              right: corner[1] === "r" ? 22 : undefined,
            }}
          />
        ))}
        <div style={{ position: "absolute", top: 10, left: 10, display: "flex", gap: 6 }}>
          {badges.map((badge) => (
            <span key={badge} style={{ fontFamily: MONO, fontSize: 9, fontWeight: 700, padding: "2px 6px", borderRadius: 4, background: "rgba(0,0,0,.55)", color: SCAN_ACCENT }}>
              {badge}
            </span>
          ))}
        </div>
        {flash && <div style={{ position: "absolute", inset: 0, background: COLOURS.surface, opacity: 0.88 }} />}
        {refusal && (
          <p role="alert" style={{ position: "absolute", left: 12, right: 12, bottom: 12, margin: 0, padding: "6px 10px", borderRadius: 6, background: "rgba(0,0,0,.7)", fontFamily: MONO, fontSize: 11, textAlign: "center" }}>
            {refusal}
          </p>
        )}
      </div>

      <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "8px 12px" }}>
        <span style={{ fontFamily: MONO, fontSize: 10, color: SCAN_ACCENT }}>{zoom.toFixed(2)}×</span>
        <input aria-label="Zoom" type="range" min={1} max={4} step={0.05} value={zoom} onChange={(e) => applyZoom(Number(e.target.value))} style={{ flex: 1, accentColor: SCAN_ACCENT }} />
      </div>
      <div style={{ display: "flex", alignItems: "center", justifyContent: "center", gap: 12, padding: "8px 12px 16px", position: "relative" }}>
        <IBtn title="Rotate left" onClick={() => setRotation((r) => turn(r, -90))}>
          <RotateCcw size={16} />
        </IBtn>
        <IBtn title="Rotate right" onClick={() => setRotation((r) => turn(r, 90))}>
          <RotateCw size={16} />
        </IBtn>
        <button
          type="button"
          title="Capture"
          aria-label="Capture"
          disabled={!camera.stream || shooting}
          onClick={() => void shoot()}
          style={{ width: 64, height: 64, borderRadius: 999, border: `4px solid ${COLOURS.surface}`, background: camera.stream ? COLOURS.surface : COLOURS.muted, cursor: camera.stream ? "pointer" : "default", display: "inline-flex", alignItems: "center", justifyContent: "center" }}
        >
          <Camera size={22} color={COLOURS.ink} />
        </button>
        <IBtn title="Flip horizontal" active={flipped} onClick={() => setFlipped((f) => !f)}>
          <FlipHorizontal2 size={16} />
        </IBtn>
        <IBtn title="Camera settings" active={settingsOpen} onClick={() => setSettingsOpen((o) => !o)}>
          <Settings size={16} />
        </IBtn>
        {settingsOpen && (
          <div ref={panel} role="dialog" aria-label="Camera settings" style={{ position: "absolute", bottom: 80, right: 12, width: 260, padding: 12, borderRadius: 12, background: COLOURS.text, display: "flex", flexDirection: "column", gap: 6 }}>
            <MonoLabel>Camera source</MonoLabel>
            {camera.inputs.length === 0 ? (
              <span style={{ fontSize: 12, color: COLOURS.faint }}>No cameras detected</span>
            ) : (
              <select aria-label="Camera source" value={camera.chosen ?? ""} onChange={(e) => setDevice(e.target.value)}>
                {camera.inputs.map((input, i) => (
                  <option key={input.deviceId} value={input.deviceId}>
                    {input.label || `Camera ${i + 1}`}
                  </option>
                ))}
              </select>
            )}
            <DarkToggle on={flipped} onChange={setFlipped} label="Flip horizontal" icon={<FlipHorizontal2 size={14} />} />
            <DarkToggle on={grid} onChange={setGrid} label="Grid overlay" icon={<Grid3x3 size={14} />} />
            <MonoLabel>Filter</MonoLabel>
            <div style={{ display: "flex", flexWrap: "wrap", gap: 4 }}>
              {SCAN_FILTERS.map((f) => (
                <button key={f.key} type="button" aria-pressed={filter === f.key} onClick={() => setFilter(f.key)} style={{ fontFamily: MONO, fontSize: 9, padding: "3px 6px", borderRadius: 4, border: 0, background: filter === f.key ? SCAN_ACCENT : COLOURS.grey700, color: COLOURS.surface }}>
                  {f.label}
                </button>
              ))}
            </div>
            <MonoLabel>Scan behaviour</MonoLabel>
            <DarkToggle on={scanSettings.skipCrop} onChange={(skipCrop) => onScanSettingsChange({ ...scanSettings, skipCrop })} label="Skip edit step" />
            <DarkToggle on={scanSettings.editAfterCrop} onChange={(editAfterCrop) => onScanSettingsChange({ ...scanSettings, editAfterCrop })} label="Auto mode (edit)" />
            <MonoLabel>{scanSettings.skipCrop ? "Crop mode" : "Default crop mode"}</MonoLabel>
            <div style={{ display: "flex", gap: 4 }}>
              {modes.map((mode) => (
                <button key={mode} type="button" aria-pressed={scanSettings.defaultCropMode === mode} onClick={() => onScanSettingsChange({ ...scanSettings, defaultCropMode: mode })} style={{ fontFamily: MONO, fontSize: 9, padding: "3px 6px", borderRadius: 4, border: 0, background: scanSettings.defaultCropMode === mode ? SCAN_ACCENT : COLOURS.grey700, color: COLOURS.surface }}>
                  {mode.toUpperCase()}
                </button>
              ))}
            </div>
          </div>
        )}
      </div>
    </div>
  );
}
