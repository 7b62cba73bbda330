// Elements marked `data-drag-region` move the window when the pointer moves with the left button
// held, and toggle maximize on a double press; `data-drag-region="move"` only moves. Only presses
// on the element itself count, so buttons inside keep working. The move grab starts on the first
// move, not on the press: under a window manager a grab taken at the press swallows the second
// press of a double press.
import { operate } from "./invoke";

const ATTRIBUTE = "data-drag-region";
/** How far, in pixels, the pointer goes with the button held before a press becomes a move. */
const MOVE_THRESHOLD = 3;
let installed = false;
let press: { x: number; y: number } | null = null;

function onMouseDown(event: MouseEvent) {
  if (event.button !== 0) return;
  const target = event.target;
  if (!(target instanceof Element) || !target.hasAttribute(ATTRIBUTE)) return;
  event.preventDefault();
  const moveOnly = target.getAttribute(ATTRIBUTE) === "move";
  press = null;
  if (moveOnly && event.detail >= 2) return;
  if (!moveOnly && event.detail === 2) {
    operate("plugin:window|internal_toggle_maximize").catch(() => undefined);
    return;
  }
  press = { x: event.screenX, y: event.screenY };
}

function onMouseMove(event: MouseEvent) {
  if (!press) return;
  if ((event.buttons & 1) === 0) {
    press = null;
    return;
  }
  if (Math.abs(event.screenX - press.x) < MOVE_THRESHOLD && Math.abs(event.screenY - press.y) < MOVE_THRESHOLD) return;
  press = null;
  operate("plugin:window|start_dragging").catch(() => undefined);
}

function onMouseUp() {
  press = null;
}

export function installDragRegions(): void {
  if (installed) return;
  installed = true;
  document.addEventListener("mousedown", onMouseDown);
  document.addEventListener("mousemove", onMouseMove);
  document.addEventListener("mouseup", onMouseUp);
}
