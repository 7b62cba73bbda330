// The pages' own save notice at the bottom centre; a new message restarts its timer.
import { useCallback, useEffect, useState } from "react";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/bottomNotice.css";

export type StatusKind = "ok" | "err";
export interface Status {
  text: string;
  kind: StatusKind;
  /** Distinguishes two equal messages, so the second one restarts the timer too. */
  serial: number;
}

let serial = 0;
const FAILURE_FACTOR = 4;

export function useStatus(durationMs: number): [Status | null, (text: string, kind: StatusKind) => void] {
  const [status, setStatus] = useState<Status | null>(null);
  useEffect(() => {
    if (!status) return;
    // A failure stays longer than a success note: its reason has to be read.
    const timer = setTimeout(() => setStatus(null), status.kind === "err" ? durationMs * FAILURE_FACTOR : durationMs);
    return () => clearTimeout(timer);
  }, [status, durationMs]);
  const show = useCallback((text: string, kind: StatusKind) => setStatus({ text, kind, serial: ++serial }), []);
  return [status, show];
}

export function StatusPill({ status }: { status: Status | null }) {
  if (!status) return null;
  const ok = status.kind === "ok";
  return (
    <div
      role={ok ? "status" : "alert"}
      className="vesk-bottom-notice"
      style={{
        padding: "7px 16px",
        borderRadius: 999,
        background: ok ? COLOURS.emerald50 : COLOURS.dangerSurface,
        color: ok ? COLOURS.success : COLOURS.danger,
        border: `1px solid ${ok ? COLOURS.emerald200 : COLOURS.red200}`,
        fontSize: 12,
        fontWeight: 600,
        boxShadow: "0 6px 20px rgba(15,23,42,.12)",
        zIndex: 60,
      }}
    >
      {ok ? "✓ " : "✕ "}
      {status.text}
    </div>
  );
}
