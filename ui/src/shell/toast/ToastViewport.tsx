// Draws the visible toasts bottom-centre, the oldest at the bottom.
import { CircleAlert, CircleCheck, Info, X, type LucideIcon } from "lucide-react";
import type { CSSProperties } from "react";
import { useAtomValue } from "../state/jotai";
import { dismissToast, toastsAtom, type ToastEntry, type ToastKind } from "./toastStore";
import "./toast.css";
import { COLOURS } from "../../kit/tokens";
import "../../kit/motion.css";

const KIND_LOOK: Record<ToastKind, { background: string; color: string; border: string; Icon: LucideIcon }> = {
  info: { background: COLOURS.blue50, color: COLOURS.blue800, border: COLOURS.blue200, Icon: Info },
  success: { background: COLOURS.emerald50, color: COLOURS.emerald800, border: COLOURS.emerald200, Icon: CircleCheck },
  error: { background: COLOURS.dangerSurface, color: COLOURS.red800, border: COLOURS.red200, Icon: CircleAlert },
};

const viewportStyle: CSSProperties = {
  position: "fixed",
  left: "50%",
  bottom: 20,
  transform: "translateX(-50%)",
  display: "flex",
  flexDirection: "column-reverse",
  alignItems: "center",
  gap: 8,
  maxWidth: 380,
  width: "max-content",
  zIndex: 99999,
  pointerEvents: "none",
};

function ToastCard({ entry }: { entry: ToastEntry }) {
  const look = KIND_LOOK[entry.kind];
  return (
    <div
      role="status"
      data-kind={entry.kind}
      className="vesk-toast"
      style={{
        pointerEvents: "auto",
        background: look.background,
        color: look.color,
        border: `1px solid ${look.border}`,
      }}
    >
      <look.Icon size={16} aria-hidden />
      <div className="vesk-toast-text">
        <div className="vesk-toast-title">{entry.title}</div>
        {entry.body !== undefined && <div className="vesk-toast-body">{entry.body}</div>}
      </div>
      <button
        type="button"
        aria-label="Dismiss"
        className="vesk-toast-dismiss"
        style={{ color: look.color }}
        onClick={() => dismissToast(entry.id)}
      >
        <X size={14} aria-hidden />
      </button>
    </div>
  );
}

export function ToastViewport() {
  const toasts = useAtomValue(toastsAtom);
  return (
    <div style={viewportStyle} data-testid="toast-viewport">
      {toasts.map((entry) => (
        <ToastCard key={entry.id} entry={entry} />
      ))}
    </div>
  );
}
