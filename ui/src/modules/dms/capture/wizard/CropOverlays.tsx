// What the edit view draws over the picture: the quadrilateral with its four handles (in the
// picture's pixels) or the rectangle with its grid and corner handles (in percent of the picture).
import type { PointerEvent as ReactPointerEvent } from "react";
import type { Point } from "../scan/corners";
import type { RectHandle } from "../scan/cropRules";
import type { CropRect } from "../scan/cropToRect";
import { COLOURS } from "../../../../kit/tokens";

export interface QuadOverlayProps {
  corners: readonly Point[];
  imgW: number;
  imgH: number;
  onHandleDown: (event: ReactPointerEvent, index: number) => void;
}

export function QuadOverlay({ corners, imgW, imgH, onHandleDown }: QuadOverlayProps) {
  const u = 0.028 * Math.min(imgW, imgH);
  const v = 0.004 * Math.min(imgW, imgH);
  return (
    <svg viewBox={`0 0 ${imgW} ${imgH}`} style={{ position: "absolute", inset: 0, width: "100%", height: "100%" }}>
      <path fillRule="evenodd" fill="rgba(0,0,0,.52)" d={`M0 0H${imgW}V${imgH}H0Z M${corners.map((p) => `${p.x} ${p.y}`).join(" L")}Z`} />
      <polygon points={corners.map((p) => `${p.x},${p.y}`).join(" ")} fill="none" stroke={COLOURS.surface} strokeWidth={v} strokeDasharray={`${6 * v} ${3 * v}`} />
      {corners.map((p, index) => (
        <g key={index} data-testid={`corner-${index}`} style={{ cursor: "grab" }} onPointerDown={(e) => onHandleDown(e, index)}>
          <circle cx={p.x} cy={p.y} r={2.4 * u} fill="rgba(255,255,255,.15)" stroke="rgba(255,255,255,.5)" strokeWidth={v} />
          <circle cx={p.x} cy={p.y} r={0.9 * u} fill={COLOURS.surface} />
        </g>
      ))}
    </svg>
  );
}

const RECT_HANDLES: readonly RectHandle[] = ["tl", "tr", "br", "bl"];

export function RectOverlay({ rect, onHandleDown }: { rect: CropRect; onHandleDown: (event: ReactPointerEvent, handle: RectHandle) => void }) {
  return (
    <div style={{ position: "absolute", left: `${rect.x}%`, top: `${rect.y}%`, width: `${rect.w}%`, height: `${rect.h}%`, border: `2px solid ${COLOURS.surface}`, boxShadow: "0 0 0 9999px rgba(0,0,0,.52)" }}>
      {[33.3, 66.6].map((at) => (
        <span key={at}>
          <span style={{ position: "absolute", left: `${at}%`, top: 0, bottom: 0, width: 1, background: "rgba(255,255,255,.4)" }} />
          <span style={{ position: "absolute", top: `${at}%`, left: 0, right: 0, height: 1, background: "rgba(255,255,255,.4)" }} />
        </span>
      ))}
      {RECT_HANDLES.map((handle) => (
        <span
          key={handle}
          data-testid={`rect-${handle}`}
          onPointerDown={(e) => onHandleDown(e, handle)}
          style={{ position: "absolute", width: 16, height: 16, background: COLOURS.surface, cursor: "grab", [handle[0] === "t" ? "top" : "bottom"]: -8, [handle[1] === "l" ? "left" : "right"]: -8 }}
        />
      ))}
    </div>
  );
}
