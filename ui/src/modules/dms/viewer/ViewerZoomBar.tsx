import { Maximize2, MoveHorizontal, ZoomIn, ZoomOut } from "lucide-react";
import { toggleFit, zoomIn, zoomLabel, zoomOut, type ZoomState } from "../lib/zoom";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

const button = { width: 28, height: 28, border: 0, borderRadius: 7, background: "transparent", color: COLOURS.border, display: "inline-flex", alignItems: "center", justifyContent: "center", cursor: "pointer" } as const;

export function ViewerZoomBar({ state, onChange }: { state: ZoomState; onChange: (next: ZoomState) => void }) {
  return (
    <div onClick={(event) => event.stopPropagation()} style={{ position: "absolute", top: 10, right: 10, zIndex: 5, display: "flex", alignItems: "center", gap: 2, padding: 3, borderRadius: 10, background: "rgba(17,17,17,.75)", color: COLOURS.surface }}>
      <button type="button" aria-label="Zoom out" title="Zoom out" style={button} onClick={() => onChange(zoomOut(state))}>
        <ZoomOut size={14} />
      </button>
      <span className="dms-mono" style={{ minWidth: 62, textAlign: "center", fontSize: 11 }}>
        {zoomLabel(state)}
      </span>
      <button type="button" aria-label="Zoom in" title="Zoom in" style={button} onClick={() => onChange(zoomIn(state))}>
        <ZoomIn size={14} />
      </button>
      <button type="button" aria-label={state.fit === "page" ? "Switch to fit-width" : "Switch to fit-page"} title={state.fit === "page" ? "Switch to fit-width" : "Switch to fit-page"} style={button} onClick={() => onChange(toggleFit(state))}>
        {state.fit === "page" ? <MoveHorizontal size={14} /> : <Maximize2 size={14} />}
      </button>
    </div>
  );
}
