// The accounting module's not-found page: a button that opens or closes the document viewer
// window. It shows the viewer's real visibility, so a viewer closed from its own window reads as
// closed here too; a press flips it only once the host did what was asked.
import { useState } from "react";
import { invoke } from "../../../../bridge";
import { useAtom } from "../../../../shell/state/jotai";
import { pipOpenAtom } from "../../../../shell/window";
import { COLOURS } from "../../../../kit/tokens";

const base = {
  display: "inline-flex",
  alignItems: "center",
  gap: 8,
  margin: 24,
  padding: "8px 16px",
  borderRadius: 8,
  border: `1px solid ${COLOURS.border}`,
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
      style={open ? { ...base, background: COLOURS.ink, color: COLOURS.surface, borderColor: COLOURS.ink } : { ...base, background: COLOURS.surface, color: COLOURS.ink }}
    >
      {open && <span aria-hidden style={{ width: 6, height: 6, borderRadius: 3, background: COLOURS.green400 }} />}
      {open ? "Close PiP" : "Open PiP"}
    </button>
  );
}
