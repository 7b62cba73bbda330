// The accounting module's not-found page: a button that opens or closes the document viewer
// window. Its flag is its own and does not follow the viewer's real visibility; it flips only once
// the host did what was asked.
import { useState } from "react";
import { invoke } from "../../../../bridge";

const base = {
  display: "inline-flex",
  alignItems: "center",
  gap: 8,
  margin: 24,
  padding: "8px 16px",
  borderRadius: 8,
  border: "1px solid #e5e7eb",
  font: "inherit",
  fontWeight: 600,
  cursor: "pointer",
} as const;

export default function PipToggleButton() {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const toggle = async () => {
    setBusy(true);
    try {
      await invoke(open ? "hide_pip_window" : "show_pip_window");
      setOpen(!open);
    } catch (error) {
      console.error("PiP toggle failed:", error);
    } finally {
      setBusy(false);
    }
  };
  return (
    <button
      type="button"
      className="pip-toggle"
      disabled={busy}
      onClick={() => void toggle()}
      style={open ? { ...base, background: "#111", color: "#fff", borderColor: "#111" } : { ...base, background: "#fff", color: "#111" }}
    >
      {open && <span aria-hidden style={{ width: 6, height: 6, borderRadius: 3, background: "#4ade80" }} />}
      {open ? "Close PiP" : "Open PiP"}
    </button>
  );
}
