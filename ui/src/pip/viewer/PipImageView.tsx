// One picture, contained in fit mode, or at its natural size scaled by the zoom and panned by
// dragging in free mode.
import { useRef, useState, type PointerEvent } from "react";
import { fitScale, initialZoom, toggleFit, zoomBy, type ZoomState } from "../rules/zoom";
import { PipKindBadge } from "./PipKindBadge";
import { pipTextLanguage, pipTexts } from "./pipTexts";
import { PipZoomBar } from "./PipZoomBar";

interface Props {
  src: string;
  alt: string;
  /** Called with the picture's natural size once it has loaded. */
  onNaturalSize: (width: number, height: number) => void;
}

export function PipImageView({ src, alt, onNaturalSize }: Props) {
  const box = useRef<HTMLDivElement>(null);
  const [natural, setNatural] = useState<{ width: number; height: number } | null>(null);
  const [zoom, setZoom] = useState<ZoomState>(initialZoom);
  const [unreadable, setUnreadable] = useState(false);
  const drag = useRef<{ x: number; y: number; panX: number; panY: number } | null>(null);

  const currentFit = () =>
    fitScale(
      { width: box.current?.clientWidth ?? 0, height: box.current?.clientHeight ?? 0 },
      natural ?? { width: 0, height: 0 },
    );

  const onPointerDown = (event: PointerEvent) => {
    if (zoom.fit) return;
    drag.current = { x: event.clientX, y: event.clientY, panX: zoom.pan.x, panY: zoom.pan.y };
    event.currentTarget.setPointerCapture?.(event.pointerId);
  };
  const onPointerMove = (event: PointerEvent) => {
    const start = drag.current;
    if (!start) return;
    setZoom((z) => ({ ...z, pan: { x: start.panX + event.clientX - start.x, y: start.panY + event.clientY - start.y } }));
  };
  const endDrag = () => {
    drag.current = null;
  };

  const freeStyle = natural
    ? {
        width: natural.width,
        height: natural.height,
        maxWidth: "none",
        maxHeight: "none",
        transform: `translate(${zoom.pan.x}px, ${zoom.pan.y}px) scale(${zoom.zoom})`,
      }
    : undefined;

  // The engine cannot decode the file (damaged, or larger than it draws): said, not a broken icon.
  if (unreadable) {
    return (
      <div className="pip-viewer-message">
        <PipKindBadge fileName={alt} />
        <p className="pip-viewer-error" lang={pipTextLanguage()}>
          {pipTexts.t("pip.pictureUnreadable")}
        </p>
      </div>
    );
  }

  return (
    <div
      ref={box}
      className={`pip-image-box${zoom.fit ? "" : " pip-image-free"}`}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={endDrag}
      onPointerCancel={endDrag}
    >
      <img
        src={src}
        alt={alt}
        draggable={false}
        className={zoom.fit ? "pip-image-fit" : "pip-image-natural"}
        style={zoom.fit ? undefined : freeStyle}
        onLoad={(event) => {
          const { naturalWidth, naturalHeight } = event.currentTarget;
          setNatural({ width: naturalWidth, height: naturalHeight });
          onNaturalSize(naturalWidth, naturalHeight);
        }}
        onError={() => setUnreadable(true)}
      />
      {natural && (
        <PipZoomBar
          zoom={zoom}
          onStep={(direction) => setZoom((z) => zoomBy(z, direction, currentFit()))}
          onToggleFit={() => setZoom((z) => toggleFit(z, currentFit()))}
        />
      )}
    </div>
  );
}
