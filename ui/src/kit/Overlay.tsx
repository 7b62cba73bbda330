// A full-window layer above the page: a backdrop over the whole window (title and tab bars
// included) with its content centred. A press on the backdrop or Escape dismisses it.
import { useEffect, type CSSProperties, type ReactNode } from "react";
import { Portal } from "./Portal";
import { COLOURS } from "./tokens";

export interface OverlayProps {
  children: ReactNode;
  onDismiss?: () => void;
  /** Stacking order among layers; later layers with the same order draw above. */
  zIndex?: number;
  backdrop?: string;
  style?: CSSProperties;
  className?: string;
}

export const OVERLAY_Z = 1000;

export function Overlay({ children, onDismiss, zIndex = OVERLAY_Z, backdrop = COLOURS.backdrop, style, className }: OverlayProps) {
  useEffect(() => {
    if (!onDismiss) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      onDismiss();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onDismiss]);

  return (
    <Portal>
      <div
        className={className}
        data-overlay=""
        onMouseDown={(event) => {
          if (event.target === event.currentTarget) onDismiss?.();
        }}
        style={{ position: "fixed", inset: 0, zIndex, background: backdrop, display: "flex", alignItems: "center", justifyContent: "center", ...style }}
      >
        {children}
      </div>
    </Portal>
  );
}
