import { zoomLabel, type ZoomState } from "../rules/zoom";

interface Props {
  zoom: ZoomState;
  onStep: (direction: 1 | -1) => void;
  onToggleFit: () => void;
}

export function PipZoomBar({ zoom, onStep, onToggleFit }: Props) {
  return (
    <div className="pip-zoom-bar" onPointerDown={(event) => event.stopPropagation()}>
      <button type="button" title="Zoom out (−)" aria-label="Zoom out" onClick={() => onStep(-1)}>
        −
      </button>
      <span className="pip-zoom-label">{zoomLabel(zoom)}</span>
      <button type="button" title="Zoom in (+)" aria-label="Zoom in" onClick={() => onStep(1)}>
        +
      </button>
      <button
        type="button"
        className="pip-zoom-toggle"
        title={zoom.fit ? "Switch to free zoom" : "Fit to window"}
        onClick={onToggleFit}
      >
        {zoom.fit ? "⊡ Free" : "↔ Fit"}
      </button>
    </div>
  );
}
