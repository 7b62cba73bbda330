// Small pieces of the scan screens: the step bar, icon buttons, dark switches and mono labels.
import { Check, ChevronLeft } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import { COLOURS, FONTS } from "../../../../kit/tokens";

export const SCAN_ACCENT = COLOURS.orange500;
export const MONO = FONTS.mono;
export const SANS = FONTS.sans;

export const SCAN_STEPS = [
  { id: "capture", label: "Capture" },
  { id: "edit", label: "Edit" },
  { id: "fields", label: "Fields" },
] as const;
export type ScanStepId = (typeof SCAN_STEPS)[number]["id"];

export function StepBar({ current, onBack }: { current: ScanStepId; onBack?: () => void }) {
  const at = SCAN_STEPS.findIndex((step) => step.id === current);
  return (
    <nav aria-label="Scan steps" style={{ display: "flex", alignItems: "center", gap: 8, padding: "8px 12px", fontFamily: MONO }}>
      {onBack && (
        <button type="button" onClick={onBack} title="Back" aria-label="Back" style={{ border: 0, background: "transparent", cursor: "pointer", display: "inline-flex" }}>
          <ChevronLeft size={16} />
        </button>
      )}
      {SCAN_STEPS.map((step, i) => {
        const done = i < at;
        const showLabel = i === at || i === 0 || i === SCAN_STEPS.length - 1;
        return (
          <span key={step.id} style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
            <span
              aria-current={i === at ? "step" : undefined}
              style={{
                width: 18,
                height: 18,
                borderRadius: 999,
                display: "inline-flex",
                alignItems: "center",
                justifyContent: "center",
                fontSize: 9,
                fontWeight: 700,
                background: done ? COLOURS.text : i === at ? COLOURS.grey700 : COLOURS.border,
                color: i <= at ? COLOURS.surface : COLOURS.muted,
              }}
            >
              {done ? <Check size={10} /> : i + 1}
            </span>
            {showLabel && <span style={{ fontSize: 9, fontWeight: 700, color: i === at ? COLOURS.text : done ? COLOURS.success : COLOURS.faint }}>{step.label.toUpperCase()}</span>}
            {i < SCAN_STEPS.length - 1 && <span style={{ width: 18, height: 1, background: done ? COLOURS.text : COLOURS.border }} />}
          </span>
        );
      })}
    </nav>
  );
}

export function IBtn({ onClick, active, title, disabled, style, children }: { onClick: () => void; active?: boolean; title: string; disabled?: boolean; style?: CSSProperties; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      title={title}
      aria-label={title}
      aria-pressed={active}
      disabled={disabled}
      style={{
        width: 36,
        height: 36,
        borderRadius: 10,
        border: 0,
        display: "inline-flex",
        alignItems: "center",
        justifyContent: "center",
        cursor: disabled ? "default" : "pointer",
        background: active ? "rgba(255,255,255,.28)" : "rgba(255,255,255,.1)",
        color: COLOURS.surface,
        opacity: disabled ? 0.4 : 1,
        ...style,
      }}
    >
      {children}
    </button>
  );
}

export function DarkToggle({ on, onChange, label, icon }: { on: boolean; onChange: (on: boolean) => void; label: string; icon?: ReactNode }) {
  return (
    <button type="button" role="switch" aria-checked={on} onClick={() => onChange(!on)} style={{ width: "100%", display: "flex", alignItems: "center", gap: 8, padding: "6px 0", border: 0, background: "transparent", color: COLOURS.border, cursor: "pointer", fontFamily: SANS, fontSize: 12 }}>
      {icon}
      <span style={{ flex: 1, textAlign: "start" }}>{label}</span>
      <span style={{ width: 34, height: 18, borderRadius: 999, background: on ? SCAN_ACCENT : COLOURS.grey600, position: "relative" }}>
        <span style={{ position: "absolute", top: 2, insetInlineStart: on ? 18 : 2, width: 14, height: 14, borderRadius: 999, background: COLOURS.surface }} />
      </span>
    </button>
  );
}

export function MonoLabel({ children, style }: { children: ReactNode; style?: CSSProperties }) {
  return <div style={{ fontFamily: MONO, fontSize: 9, fontWeight: 700, textTransform: "uppercase", color: COLOURS.faint, letterSpacing: 0.6, ...style }}>{children}</div>;
}
