// The "Export" drop-down: Excel or CSV.
import { ChevronDown, Download, FileSpreadsheet, FileText } from "lucide-react";
import { useState } from "react";
import type { ExportFormat } from "./types";
import { useOutsidePress } from "../../../kit/useOutsidePress";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  onExport: (format: ExportFormat) => void;
  disabled?: boolean;
}

const CHOICES: { format: ExportFormat; label: string; ext: string; color: string; Icon: typeof FileText }[] = [
  { format: "xlsx", label: "Excel", ext: ".xlsx", color: COLOURS.green600, Icon: FileSpreadsheet },
  { format: "csv", label: "CSV", ext: ".csv", color: COLOURS.sky600, Icon: FileText },
];

export function ExportButton({ onExport, disabled = false }: Props) {
  const [open, setOpen] = useState(false);
  const box = useOutsidePress(open, () => setOpen(false));
  // A menu opened before the view's data began to reload closes with the button.
  if (open && disabled) setOpen(false);

  return (
    <div ref={box} style={{ position: "relative", display: "inline-block" }}>
      <button
        type="button"
        disabled={disabled}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => !disabled && setOpen((v) => !v)}
        style={{
          display: "inline-flex",
          alignItems: "center",
          gap: 6,
          padding: "5px 10px",
          borderRadius: 6,
          border: `1px solid ${open ? COLOURS.green300 : COLOURS.border}`,
          background: open ? COLOURS.green50 : COLOURS.surface,
          color: open ? COLOURS.green700 : COLOURS.grey700,
          fontSize: 12,
          fontWeight: 600,
          cursor: disabled ? "default" : "pointer",
          opacity: disabled ? 0.4 : 1,
        }}
      >
        <Download size={13} aria-hidden />
        Export
        <ChevronDown size={12} aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          style={{
            position: "absolute",
            right: 0,
            top: "calc(100% + 4px)",
            minWidth: 148,
            background: COLOURS.surface,
            border: `1px solid ${COLOURS.border}`,
            borderRadius: 8,
            boxShadow: "0 8px 24px rgba(15,23,42,.12)",
            padding: 4,
            zIndex: 50,
          }}
        >
          {CHOICES.map(({ format, label, ext, color, Icon }) => (
            <button
              key={format}
              type="button"
              role="menuitem"
              onClick={() => {
                setOpen(false);
                onExport(format);
              }}
              style={{
                display: "flex",
                alignItems: "center",
                gap: 8,
                width: "100%",
                padding: "6px 8px",
                border: "none",
                background: "transparent",
                borderRadius: 6,
                cursor: "pointer",
                fontSize: 12,
                color: COLOURS.grey800,
              }}
            >
              <Icon size={14} color={color} aria-hidden />
              <span style={{ flex: 1, textAlign: "start", fontWeight: 600 }}>{label}</span>
              <span style={{ color: COLOURS.faint, fontSize: 11 }}>{ext}</span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
