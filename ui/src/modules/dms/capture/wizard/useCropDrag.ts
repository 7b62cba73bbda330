// Dragging in the edit view: a corner of the quadrilateral, a corner of the rectangle, or the
// zoomed picture. The view holds the pointer from the press to the release, so a drag goes on
// when the pointer leaves it, and a press never starts a text selection.
import { useRef, type PointerEvent as ReactPointerEvent, type RefObject } from "react";
import type { Corners, Point } from "../scan/corners";
import { clampCorner, dragRectHandle, pointInTurnedBox, type RectHandle } from "../scan/cropRules";
import type { CropStepState } from "./useCropStep";

type Drag = { kind: "corner"; index: number } | { kind: "rect"; handle: RectHandle } | { kind: "pan"; from: Point };

export interface CropDragRefs {
  view: RefObject<HTMLDivElement | null>;
  imageBox: RefObject<HTMLDivElement | null>;
}

export function useCropDrag(crop: CropStepState, imgW: number, imgH: number, { view, imageBox }: CropDragRefs) {
  const dragging = useRef<Drag | null>(null);

  const start = (event: ReactPointerEvent, drag: Drag) => {
    event.preventDefault();
    event.stopPropagation();
    dragging.current = drag;
    view.current?.setPointerCapture(event.pointerId);
  };
  const end = (event: ReactPointerEvent) => {
    dragging.current = null;
    if (view.current?.hasPointerCapture(event.pointerId)) view.current.releasePointerCapture(event.pointerId);
  };

  /** The pointer in fractions of the picture's box, through the view's zoom and pre-rotation. */
  const inBox = (event: ReactPointerEvent): Point => {
    const box = imageBox.current;
    if (!box || box.offsetWidth === 0 || box.offsetHeight === 0) return { x: 0, y: 0 };
    const size = { width: box.offsetWidth, height: box.offsetHeight };
    const p = pointInTurnedBox({ x: event.clientX, y: event.clientY }, box.getBoundingClientRect(), size, crop.preRotation);
    return { x: p.x / size.width, y: p.y / size.height };
  };

  const onMove = (event: ReactPointerEvent) => {
    const drag = dragging.current;
    if (!drag) return;
    const { corners } = crop;
    if (drag.kind === "corner" && corners.length === 4) {
      const next = [...corners] as Corners;
      const at = inBox(event);
      next[drag.index] = clampCorner({ x: at.x * imgW, y: at.y * imgH }, imgW, imgH);
      crop.setCorners(next);
    } else if (drag.kind === "rect") {
      const at = inBox(event);
      crop.setRect(dragRectHandle(crop.rect, drag.handle, { x: at.x * 100, y: at.y * 100 }));
    } else if (drag.kind === "pan" && crop.zoom > 1) {
      crop.panBy(event.clientX - drag.from.x, event.clientY - drag.from.y);
      dragging.current = { kind: "pan", from: { x: event.clientX, y: event.clientY } };
    }
  };

  return {
    /** Handlers of the edit view itself: a press there pans the zoomed picture. */
    viewHandlers: {
      onPointerDown: (event: ReactPointerEvent) => {
        if (crop.editing && !dragging.current) start(event, { kind: "pan", from: { x: event.clientX, y: event.clientY } });
      },
      onPointerMove: onMove,
      onPointerUp: end,
      onPointerCancel: end,
    },
    startCorner: (event: ReactPointerEvent, index: number) => start(event, { kind: "corner", index }),
    startRect: (event: ReactPointerEvent, handle: RectHandle) => start(event, { kind: "rect", handle }),
  };
}
