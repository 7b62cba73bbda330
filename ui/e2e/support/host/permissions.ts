// The shell operations the three windows are granted; every other "plugin:" call is refused.

const GRANTED: Record<string, readonly string[]> = {
  app: ["bundle_type", "identifier", "name", "register_listener", "remove_listener", "version", "shell_version"],
  event: ["emit", "emit_to", "listen", "unlisten"],
  image: ["from_bytes", "from_path", "new", "rgba", "size"],
  menu: [
    "append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
    "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp", "set_as_window_menu",
    "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text", "text",
  ],
  opener: ["open_url", "reveal_item_in_dir"],
  path: ["basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"],
  resources: ["close"],
  tray: [
    "get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu", "set_show_menu_on_left_click",
    "set_temp_dir_path", "set_title", "set_tooltip", "set_visible",
  ],
  webview: ["get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"],
  window: [
    "available_monitors", "current_monitor", "cursor_position", "get_all_windows", "inner_position", "inner_size",
    "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
    "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible",
    "monitor_from_point", "outer_position", "outer_size", "primary_monitor", "scale_factor", "theme", "title",
    "center", "close", "hide", "maximize", "minimize", "set_size", "show", "unmaximize", "set_position",
    "set_always_on_top", "start_dragging",
  ],
};

const ALLOWED = new Set(
  Object.entries(GRANTED).flatMap(([group, ops]) => ops.map((op) => `plugin:${group}|${op}`)),
);

/** Every granted operation, sorted as the host lists them. */
export function grantedOperations(): string[] {
  return [...ALLOWED].sort();
}

/** Same answer for every window: the grant names all three. */
export function isGranted(name: string): boolean {
  return ALLOWED.has(name);
}

/** Splits "plugin:group|op"; null when the name has another form. */
export function splitOperation(name: string): { group: string; op: string } | null {
  const match = /^plugin:([^|]+)\|(.+)$/.exec(name);
  return match ? { group: match[1], op: match[2] } : null;
}
