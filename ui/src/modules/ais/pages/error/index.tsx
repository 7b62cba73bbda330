// The accounting module's not-found page: a button that opens or closes the document viewer
// window. Its flag is its own and does not follow the viewer's real visibility.
import { useState } from "react";
import { invoke } from "../../../../bridge";

export default function PipToggleButton() {
  const [open, setOpen] = useState(false);
  const toggle = () => {
    invoke(open ? "hide_pip_window" : "show_pip_window").catch((error: unknown) =>
      console.error("PiP toggle failed:", error),
    );
    setOpen(!open);
  };
  return (
    <button type="button" className="pip-toggle" onClick={toggle}>
      {open ? "Close PiP" : "Open PiP"}
    </button>
  );
}
