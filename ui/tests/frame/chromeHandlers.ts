// Host answers for the chrome the main layout mounts (tab workspace, window geometry).
import type { Handler } from "../support/fakeHost";

export const chromeHandlers: Record<string, Handler> = {
  load_tabs_state: () => null,
  save_tabs_state: () => true,
  "plugin:window|maximize": () => null,
  "plugin:window|unmaximize": () => null,
  "plugin:window|is_visible": () => true,
  "plugin:window|is_maximized": () => false,
  "plugin:window|outer_size": () => ({ width: 1280, height: 800 }),
  "plugin:window|outer_position": () => ({ x: 0, y: 0 }),
  "plugin:window|set_size": () => null,
  "plugin:window|set_position": () => null,
  "plugin:window|minimize": () => null,
  "plugin:window|close": () => null,
};
