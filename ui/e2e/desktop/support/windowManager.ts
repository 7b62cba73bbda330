// A window manager (openbox, as installed by scripts/install-deps) on a suite's private desktop,
// for the roads about how the program behaves under one; the other roads run without. Also what
// the manager says about a window: its frame on the screen and whether it is maximized.
import type { DesktopSession } from "./desktopSession";
import { spawnGroup, stopGroup } from "../../support/processes";
import { eventually } from "./waits";

export interface WindowManager {
  stop(): Promise<void>;
}

/** A window as the manager has placed it: the outer frame, in screen pixels. */
export interface Frame {
  x: number;
  y: number;
  width: number;
  height: number;
  maximized: boolean;
}

export interface Area {
  x: number;
  y: number;
  width: number;
  height: number;
}

const numbers = (text: string) => (text.split("=")[1] ?? "").split(",").map((n) => Number(n.trim()));

/** Starts openbox with its stock settings and answers once it manages the screen. */
export async function startWindowManager(session: DesktopSession): Promise<WindowManager> {
  const manager = spawnGroup("openbox", ["--sm-disable"], { env: session.env, stdio: "ignore" });
  const stop = () => stopGroup(manager);
  try {
    await eventually(async () => {
      const check = await session.exec("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"]).catch(() => "");
      return /window id/.test(check);
    }, "the window manager", 30_000);
  } catch (error) {
    await stop();
    throw error;
  }
  return { stop };
}

/** The screen's work area, where a maximized window fits exactly. The manager tells it a little
 * after it has taken the screen, so this waits for it. */
export async function workArea(session: DesktopSession): Promise<Area> {
  return eventually(async () => {
    const line = await session.exec("xprop", ["-root", "_NET_WORKAREA"]);
    if (!line.includes("=")) return undefined;
    const [x, y, width, height] = numbers(line);
    return width! > 0 && height! > 0 ? { x: x!, y: y!, width: width!, height: height! } : undefined;
  }, "the window manager's work area", 30_000);
}

/** The window's outer frame (its own area with the manager's border around it) and its state. */
export async function frameOf(session: DesktopSession, id: string): Promise<Frame> {
  const info = await session.exec("xwininfo", ["-id", id]);
  const value = (label: string) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)?.[1] ?? NaN);
  const props = await session.exec("xprop", ["-id", id, "_NET_WM_STATE", "_NET_FRAME_EXTENTS"]);
  const extentsLine = props.split("\n").find((line) => line.startsWith("_NET_FRAME_EXTENTS"));
  const [left, right, top, bottom] = extentsLine && extentsLine.includes("=") ? numbers(extentsLine) : [0, 0, 0, 0];
  return {
    x: value("Absolute upper-left X") - left!,
    y: value("Absolute upper-left Y") - top!,
    width: value("Width") + left! + right!,
    height: value("Height") + top! + bottom!,
    maximized: /_NET_WM_STATE_MAXIMIZED_VERT/.test(props) && /_NET_WM_STATE_MAXIMIZED_HORZ/.test(props),
  };
}
