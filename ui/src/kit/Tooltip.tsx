// A short label beside an element, drawn at the window's level so no scroll box or clipped column
// hides it, and kept inside the window.
import type { RefObject } from "react";
import { placeBeside } from "./placement";
import { Portal } from "./Portal";
import { useFloatingPlacement } from "./useFloatingPlacement";

const GAP = 10;
const MARGIN = 4;

export function Tooltip({ anchor, label, open, className }: { anchor: RefObject<HTMLElement | null>; label: string; open: boolean; className?: string }) {
  const { ref, placement } = useFloatingPlacement(open, (box, viewport) => {
    const rect = anchor.current?.getBoundingClientRect();
    if (!rect) return null;
    const spaced = { left: rect.left - GAP, right: rect.right + GAP, top: rect.top, bottom: rect.bottom };
    return placeBeside(spaced, box, viewport, MARGIN, "centre");
  });
  if (!open) return null;
  return (
    <Portal>
      <div
        ref={ref}
        role="tooltip"
        className={className}
        style={{ position: "fixed", left: placement?.x ?? 0, top: placement?.y ?? 0, visibility: placement ? "visible" : "hidden", pointerEvents: "none", zIndex: 2000, whiteSpace: "nowrap" }}
      >
        {label}
      </div>
    </Portal>
  );
}
