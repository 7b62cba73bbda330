// The floating copy of a dragged tab. It follows the pointer on its own so that a move re-renders
// only the ghost, not the strip.
import { useEffect, useState } from "react";
import { createPortal } from "react-dom";
import type { TabDrag } from "./useTabDrag";

export function TabDragGhost({ drag }: { drag: TabDrag }) {
  const [pointer, setPointer] = useState({ x: drag.x, y: drag.y });
  useEffect(() => {
    const onMove = (event: PointerEvent) => setPointer({ x: event.clientX, y: event.clientY });
    window.addEventListener("pointermove", onMove);
    return () => window.removeEventListener("pointermove", onMove);
  }, []);
  return createPortal(
    <div
      className="vesk-tab-drag-ghost"
      style={{ left: pointer.x - drag.offsetX, top: pointer.y - drag.offsetY, width: drag.width, height: drag.height }}
    >
      {drag.title}
    </div>,
    document.body,
  );
}
