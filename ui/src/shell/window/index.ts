export {
  readWindowState,
  writeWindowState,
  captureWindowState,
  applyWindowState,
  restoreWindowState,
  trackWindowState,
  WINDOW_STATE_KEY,
  type WindowState,
} from "./windowState";
export { pipOpenAtom } from "./pipVisibility";
