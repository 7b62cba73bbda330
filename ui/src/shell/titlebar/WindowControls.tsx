// Minimize, maximize-or-restore and close for the frameless main window.
import { Maximize2, Minimize2, Minus, X, type LucideIcon } from "lucide-react";
import { createElement, useState } from "react";
import { currentWindow } from "../../bridge";
import { COLOURS } from "../../kit/tokens";
import "./titlebar.css";

type Control = "minimize" | "maximize" | "close";

const LOOK: Record<Control, { color: string; label: string; animation: string }> = {
  minimize: { color: COLOURS.blue400, label: "Minimize", animation: "vesk-wc-slide-up" },
  maximize: { color: COLOURS.green400, label: "Maximize", animation: "vesk-wc-pop" },
  close: { color: COLOURS.red400, label: "Close", animation: "vesk-wc-spin-in" },
};

export function WindowControls() {
  const [hovered, setHovered] = useState<Control | null>(null);
  const [maximized, setMaximized] = useState(false);

  const toggleMaximize = async () => {
    try {
      const was = await currentWindow.isMaximized();
      await (was ? currentWindow.unmaximize() : currentWindow.maximize());
      setMaximized(!was);
    } catch {
      // The window stays as the shell has it.
    }
  };

  const actions: Record<Control, () => void> = {
    minimize: () => void currentWindow.minimize().catch(() => undefined),
    maximize: () => void toggleMaximize(),
    close: () => void currentWindow.close().catch(() => undefined),
  };
  const icons: Record<Control, LucideIcon> = { minimize: Minus, maximize: maximized ? Minimize2 : Maximize2, close: X };

  return (
    <div className="vesk-window-controls">
      {(Object.keys(LOOK) as Control[]).map((control) => {
        const look = LOOK[control];
        const label = control === "maximize" && maximized ? "Restore" : look.label;
        return (
          <button
            key={control}
            type="button"
            aria-label={label}
            title={label}
            className="vesk-wc"
            data-hovered={hovered === control || undefined}
            data-faded={(hovered !== null && hovered !== control) || undefined}
            style={hovered === control ? { background: look.color } : undefined}
            onMouseEnter={() => setHovered(control)}
            onMouseLeave={() => setHovered(null)}
            onClick={actions[control]}
          >
            {hovered === control &&
              createElement(icons[control], {
                size: 12,
                strokeWidth: 2.6,
                className: look.animation,
                "aria-hidden": true,
              })}
          </button>
        );
      })}
    </div>
  );
}
