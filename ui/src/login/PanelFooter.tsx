import { X } from "lucide-react";
import { grey, labelStyle } from "./theme";
import { COLOURS } from "../kit/tokens";

export function PanelFooter({ onClose, closeLabel }: { onClose: () => void; closeLabel: string }) {
  return (
    <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between", paddingTop: 10 }}>
      <span style={{ ...labelStyle, fontSize: 9.5 }}>v1.0.0.4</span>
      <button
        type="button"
        aria-label={closeLabel}
        onClick={onClose}
        style={{
          width: 28,
          height: 28,
          borderRadius: 8,
          border: `1px solid ${grey[200]}`,
          background: COLOURS.surface,
          color: grey[500],
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
          cursor: "pointer",
          padding: 0,
        }}
      >
        <X size={14} />
      </button>
    </div>
  );
}
