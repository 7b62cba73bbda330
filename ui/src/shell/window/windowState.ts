// The main window's size, place and maximized state, kept in local storage across runs, in
// physical pixels as the shell reports them.
import { currentWindow } from "../../bridge";

export const WINDOW_STATE_KEY = "vesk.window_state";
export const WINDOW_STATE_SAVE_DELAY_MS = 400;

export interface WindowState {
  width: number;
  height: number;
  x: number;
  y: number;
  maximized: boolean;
}

/** The stored state, or null when nothing usable is stored. */
export function readWindowState(): WindowState | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(localStorage.getItem(WINDOW_STATE_KEY) ?? "null");
  } catch {
    return null;
  }
  if (typeof parsed !== "object" || parsed === null) return null;
  const value = parsed as Record<string, unknown>;
  if (typeof value.width !== "number") return null;
  const number = (field: unknown) => (typeof field === "number" && Number.isFinite(field) ? field : 0);
  return {
    width: number(value.width),
    height: number(value.height),
    x: number(value.x),
    y: number(value.y),
    maximized: value.maximized === true,
  };
}

export function writeWindowState(state: WindowState): void {
  try {
    localStorage.setItem(WINDOW_STATE_KEY, JSON.stringify(state));
  } catch {
    // A full or unavailable storage only loses the geometry of this run.
  }
}

/** The window's current state, or null while it is hidden or when the shell cannot tell. */
export async function captureWindowState(): Promise<WindowState | null> {
  try {
    if (!(await currentWindow.isVisible())) return null;
    const maximized = await currentWindow.isMaximized();
    const size = await currentWindow.outerSize();
    const position = await currentWindow.outerPosition();
    return { width: size.width, height: size.height, x: position.x, y: position.y, maximized };
  } catch {
    return null;
  }
}

export async function applyWindowState(state: WindowState): Promise<void> {
  try {
    if (state.maximized) {
      await currentWindow.maximize();
      return;
    }
    await currentWindow.unmaximize().catch(() => undefined);
    if (state.width > 0 && state.height > 0) {
      await currentWindow.setSize({ width: state.width, height: state.height });
    }
    await currentWindow.setPosition({ x: state.x, y: state.y });
  } catch {
    // The window stays as the shell has it.
  }
}

/** Puts the window back where it was at the end of the last run; maximized on a first run. */
export async function restoreWindowState(): Promise<void> {
  const stored = readWindowState();
  if (stored) await applyWindowState(stored);
  else await currentWindow.maximize().catch(() => undefined);
}

/** Stores the state 400 ms after the last move or resize; answers the means to stop. */
export function trackWindowState(): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const settle = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = setTimeout(async () => {
      timer = undefined;
      const state = await captureWindowState();
      if (state) writeWindowState(state);
    }, WINDOW_STATE_SAVE_DELAY_MS);
  };
  const stopResized = currentWindow.onResized(settle);
  const stopMoved = currentWindow.onMoved(settle);
  return () => {
    if (timer !== undefined) clearTimeout(timer);
    stopResized();
    stopMoved();
  };
}
