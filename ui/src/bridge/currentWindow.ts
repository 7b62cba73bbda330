// The calling window's own operations (physical pixels).
import type { Position, Size } from "./commands";
import { listen } from "./events";
import { operate } from "./invoke";

export const currentWindow = {
  minimize: () => operate("plugin:window|minimize"),
  maximize: () => operate("plugin:window|maximize"),
  unmaximize: () => operate("plugin:window|unmaximize"),
  isMaximized: () => operate("plugin:window|is_maximized"),
  isVisible: () => operate("plugin:window|is_visible"),
  show: () => operate("plugin:window|show"),
  hide: () => operate("plugin:window|hide"),
  close: () => operate("plugin:window|close"),
  startDragging: () => operate("plugin:window|start_dragging"),
  setSize: (size: Size) => operate("plugin:window|set_size", size),
  setPosition: (position: Position) => operate("plugin:window|set_position", position),
  setAlwaysOnTop: (value: boolean) => operate("plugin:window|set_always_on_top", { value }),
  outerSize: () => operate("plugin:window|outer_size"),
  innerSize: () => operate("plugin:window|inner_size"),
  outerPosition: () => operate("plugin:window|outer_position"),
  innerPosition: () => operate("plugin:window|inner_position"),
  scaleFactor: () => operate("plugin:window|scale_factor"),
  currentMonitor: () => operate("plugin:window|current_monitor"),
  primaryMonitor: () => operate("plugin:window|primary_monitor"),
  onResized: (handler: (size: Size) => void) => listen("window:resized", handler),
  onMoved: (handler: (position: Position) => void) => listen("window:moved", handler),
};
