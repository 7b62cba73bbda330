// The accounting module's not-found page: a button that opens or closes the document viewer
// window. It shows the viewer's real visibility, so a viewer closed from its own window reads as
// closed here too; a press flips it only once the host did what was asked.
import { useState } from "react";
import { invoke } from "../../../../bridge";
import { useAtom } from "../../../../shell/state/jotai";
import { pipOpenAtom } from "../../../../shell/window";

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
  const [open, setOpen] = useAtom(pipOpenAtom);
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
