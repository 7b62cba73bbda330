// The three windows as the shell keeps them: visibility, geometry (physical pixels) and flags,
// changed by the window operations, which report resizes and moves to the window's own page.
import type { Position, Size } from "../../../src/bridge/commands";

export type WindowLabel = "main" | "splashscreen" | "PIP";
export const WINDOW_LABELS: readonly WindowLabel[] = ["main", "splashscreen", "PIP"];
export type { Position, Size };

export interface WindowState {
  label: WindowLabel;
  visible: boolean;
  focused: boolean;
  maximized: boolean;
  minimized: boolean;
  alwaysOnTop: boolean;
  resizable: boolean;
  closed: boolean;
  size: Size;
  position: Position;
  minSize: Size | null;
  /** Geometry to return to when a maximised window is restored. */
  restore: { size: Size; position: Position } | null;
  /** Every operation the page called on this window, in order (start_dragging included). */
  operations: string[];
}

export const MONITOR = {
  name: "Virtual-1",
  position: { x: 0, y: 0 },
  size: { width: 1920, height: 1080 },
  scale_factor: 1,
};

const centred = (size: Size): Position => ({
  x: Math.round((MONITOR.size.width - size.width) / 2),
  y: Math.round((MONITOR.size.height - size.height) / 2),
});

export function initialWindows(): Record<WindowLabel, WindowState> {
  const make = (label: WindowLabel, size: Size, flags: Partial<WindowState>): WindowState => ({
    label,
    visible: false,
    focused: false,
    maximized: false,
    minimized: false,
    alwaysOnTop: false,
    resizable: true,
    closed: false,
    size,
    position: { x: 0, y: 0 },
    minSize: null,
    restore: null,
    operations: [],
    ...flags,
  });
  return {
    main: make("main", { width: 900, height: 600 }, { minSize: { width: 900, height: 600 } }),
    splashscreen: make(
      "splashscreen",
      { width: 900, height: 500 },
      { visible: true, focused: true, alwaysOnTop: true, resizable: false, position: centred({ width: 900, height: 500 }) },
    ),
    PIP: make(
      "PIP",
      { width: 400, height: 225 },
      { alwaysOnTop: true, minSize: { width: 280, height: 157 } },
    ),
  };
}

export type WindowEvent = { event: "window:resized"; payload: Size } | { event: "window:moved"; payload: Position };

export type OperationResult =
  | { handled: true; value: unknown; events: WindowEvent[] }
  | { handled: false };

const num = (value: unknown): number | null => (typeof value === "number" && Number.isFinite(value) ? value : null);

function applySize(win: WindowState, size: Size): WindowEvent[] {
  const min = win.minSize ?? { width: 0, height: 0 };
  win.size = { width: Math.max(Math.round(size.width), min.width), height: Math.max(Math.round(size.height), min.height) };
  return [{ event: "window:resized", payload: { ...win.size } }];
}

function applyPosition(win: WindowState, position: Position): WindowEvent[] {
  win.position = { x: Math.round(position.x), y: Math.round(position.y) };
  return [{ event: "window:moved", payload: { ...win.position } }];
}

function maximize(win: WindowState): WindowEvent[] {
  if (win.maximized) return [];
  win.restore = { size: { ...win.size }, position: { ...win.position } };
  win.maximized = true;
  win.size = { ...MONITOR.size };
  win.position = { ...MONITOR.position };
  return [
    { event: "window:resized", payload: { ...win.size } },
    { event: "window:moved", payload: { ...win.position } },
  ];
}

function unmaximize(win: WindowState): WindowEvent[] {
  if (!win.maximized) return [];
  win.maximized = false;
  const back = win.restore ?? { size: win.size, position: win.position };
  win.restore = null;
  win.size = { ...back.size };
  win.position = { ...back.position };
  return [
    { event: "window:resized", payload: { ...win.size } },
    { event: "window:moved", payload: { ...win.position } },
  ];
}

/** Runs one "plugin:window|…" operation on the calling window. */
export function runWindowOperation(win: WindowState, op: string, args: Record<string, unknown>): OperationResult {
  win.operations.push(op);
  const done = (value: unknown = null, events: WindowEvent[] = []): OperationResult => ({ handled: true, value, events });
  switch (op) {
    case "minimize":
      win.minimized = true;
      win.focused = false;
      return done();
    case "maximize":
      return done(null, maximize(win));
    case "unmaximize":
      return done(null, unmaximize(win));
    case "internal_toggle_maximize":
      if (!win.resizable) return done();
      return done(null, win.maximized ? unmaximize(win) : maximize(win));
    case "show":
      win.visible = true;
      win.minimized = false;
      return done();
    case "hide":
      win.visible = false;
      win.focused = false;
      return done();
    case "close":
      win.closed = true;
      win.visible = false;
      return done();
    case "center":
      return done(null, applyPosition(win, centred(win.size)));
    case "start_dragging":
      return done();
    case "set_size": {
      const width = num(args.width);
      const height = num(args.height);
      if (width === null || height === null) return done(null);
      return done(null, applySize(win, { width, height }));
    }
    case "set_position": {
      const x = num(args.x);
      const y = num(args.y);
      if (x === null || y === null) return done(null);
      return done(null, applyPosition(win, { x, y }));
    }
    case "set_always_on_top":
      win.alwaysOnTop = args.value === true;
      return done();
    case "outer_size":
    case "inner_size":
      return done({ ...win.size });
    case "outer_position":
    case "inner_position":
      return done({ ...win.position });
    case "scale_factor":
      return done(MONITOR.scale_factor);
    case "current_monitor":
    case "primary_monitor":
    case "monitor_from_point":
      return done(structuredClone(MONITOR));
    case "available_monitors":
      return done([structuredClone(MONITOR)]);
    case "cursor_position":
      return done({ x: 0, y: 0 });
    case "is_maximized":
      return done(win.maximized);
    case "is_minimized":
      return done(win.minimized);
    case "is_visible":
      return done(win.visible);
    case "is_focused":
      return done(win.focused);
    case "is_always_on_top":
      return done(win.alwaysOnTop);
    case "is_resizable":
      return done(win.resizable);
    case "is_decorated":
    case "is_fullscreen":
      return done(false);
    case "is_closable":
    case "is_enabled":
    case "is_maximizable":
    case "is_minimizable":
      return done(true);
    case "title":
      return done(win.label === "PIP" ? "" : "vesk");
    case "theme":
      return done("light");
    default:
      return { handled: false };
  }
}
