// Elements marked `data-drag-region` move the window on a left press and toggle maximize on a
// double press; `data-drag-region="move"` only moves. Only presses on the element itself count,
// so buttons inside keep working.
import { operate } from "./invoke";

const ATTRIBUTE = "data-drag-region";
let installed = false;

function onMouseDown(event: MouseEvent) {
  if (event.button !== 0) return;
  const target = event.target;
  if (!(target instanceof Element) || !target.hasAttribute(ATTRIBUTE)) return;
  event.preventDefault();
  const moveOnly = target.getAttribute(ATTRIBUTE) === "move";
  if (moveOnly && event.detail >= 2) return;
  const op = !moveOnly && event.detail === 2 ? "plugin:window|internal_toggle_maximize" : "plugin:window|start_dragging";
  operate(op).catch(() => undefined);
}

export function installDragRegions(): void {
  if (installed) return;
  installed = true;
  document.addEventListener("mousedown", onMouseDown);
}
