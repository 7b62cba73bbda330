// Drives the desktop program like a user: windows found and clicked with xdotool, the screen read
// from screenshots, the keyring read with secret-tool.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { ChildProcess } from "node:child_process";
import type { DesktopSession } from "./desktopSession";
import { readRect, type RectStats } from "./framebuffer";
import { eventually, sleep, spawnGroup, stopGroup } from "../../support/processes";

export interface WindowInfo {
  id: string;
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

export const SHOTS_DIR = mkdtempSync(join(tmpdir(), "vesk-desktop-shots-"));

export class DesktopDriver {
  private program: ChildProcess | null = null;

  constructor(
    private readonly session: DesktopSession,
    private readonly binary: string,
    private readonly extraEnv: NodeJS.ProcessEnv = {},
  ) {}

  start() {
    this.program = spawnGroup(this.binary, [], { env: { ...this.session.env, ...this.extraEnv }, stdio: "ignore" });
  }

  /** The program's process id while it runs (its web pages run in child processes of it). */
  get pid(): number | undefined {
    return this.program?.pid;
  }

  /** How the program ended by itself: its exit code, or null while it runs. */
  get exitCode(): number | null {
    return this.program?.exitCode ?? null;
  }

  async quit() {
    if (this.program) await stopGroup(this.program);
    this.program = null;
  }

  /** Visible top-level windows of the program: named and larger than a pixel, which leaves out the
   * root, 1-pixel helpers and a window manager's frames, so a maximized window still counts. */
  async visibleWindows(): Promise<WindowInfo[]> {
    let ids: string[];
    try {
      ids = (await this.session.exec("xdotool", ["search", "--onlyvisible", "--name", ".*"])).split("\n").filter(Boolean);
    } catch {
      return [];
    }
    const windows: WindowInfo[] = [];
    for (const id of ids) {
      try {
        const shell = await this.session.exec("xdotool", ["getwindowgeometry", "--shell", id]);
        const value = (key: string) => Number(new RegExp(`${key}=(\\d+)`).exec(shell)?.[1] ?? 0);
        const name = (await this.session.exec("xdotool", ["getwindowname", id])).trim();
        windows.push({ id, name, x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") });
      } catch {
        // the window went away between the search and the question
      }
    }
    return windows.filter((w) => w.name !== "" && w.width > 1 && w.height > 1);
  }

  /** The single visible window of the given size, once there is exactly one such. */
  async waitForOnlyWindow(width: number, height: number, what: string): Promise<WindowInfo> {
    return eventually(async () => {
      const shown = await this.visibleWindows();
      return shown.length === 1 && shown[0].width === width && shown[0].height === height ? shown[0] : undefined;
    }, what, 60_000);
  }

  async click(win: WindowInfo, x: number, y: number) {
    await this.session.exec("xdotool", ["mousemove", "--sync", String(win.x + x), String(win.y + y), "click", "1"]);
    await sleep(300);
  }

  async type(text: string) {
    await this.session.exec("xdotool", ["type", "--delay", "40", text]);
  }

  async key(...keys: string[]) {
    await this.session.exec("xdotool", ["key", ...keys]);
  }

  /** A screenshot of the whole screen, kept for a look afterwards. */
  async screenshot(name: string): Promise<string> {
    const file = join(SHOTS_DIR, `${name}.png`);
    await this.session.exec("import", ["-window", "root", file]);
    return file;
  }

  /** Mean brightness (0 black to 1 white) of a rectangle of a window. */
  async brightness(win: WindowInfo, x: number, y: number, width: number, height: number): Promise<number> {
    return (await this.pixels(win, [x, y, width, height])).mean;
  }

  /** How much redder than green a rectangle is on average (red text on white shows up). */
  async redness(win: WindowInfo, rect: readonly [number, number, number, number]): Promise<number> {
    const { r, g } = await this.pixels(win, rect);
    return r - g;
  }

  /** Mean red, green and blue (each 0 to 1) of a rectangle of a window. */
  async colour(win: WindowInfo, rect: readonly [number, number, number, number]): Promise<{ r: number; g: number; b: number }> {
    const { r, g, b } = await this.pixels(win, rect);
    return { r, g, b };
  }

  /** What the screen shows in a rectangle of a window, read from the display's framebuffer. */
  async pixels(win: WindowInfo, [x, y, width, height]: readonly [number, number, number, number]): Promise<RectStats> {
    const framebuffer = this.session.env.VESK_XVFB_FRAMEBUFFER;
    if (!framebuffer) throw new Error("the desktop session names no framebuffer file (scripts/with-xvfb sets VESK_XVFB_FRAMEBUFFER)");
    return readRect(framebuffer, win.x + x, win.y + y, width, height);
  }

  /** Turns the wheel over a place of a window, `clicks` notches down (negative: up). */
  async scroll(win: WindowInfo, x: number, y: number, clicks: number) {
    const button = clicks < 0 ? "4" : "5";
    await this.session.exec("xdotool", ["mousemove", "--sync", String(win.x + x), String(win.y + y), "click", "--repeat", String(Math.abs(clicks)), "--delay", "40", button]);
  }

  /** Moves the pointer without pressing, for what shows on hover. Like a click, it waits for the
   * pointer to move, so it must not be sent to where the pointer already is. */
  async hover(win: WindowInfo, x: number, y: number) {
    await this.session.exec("xdotool", ["mousemove", "--sync", String(win.x + x), String(win.y + y)]);
  }

  /** Waits until a rectangle is darker than the limit (a dark button or text has appeared). */
  async waitForDark(win: WindowInfo, rect: [number, number, number, number], limit: number, what: string) {
    await eventually(async () => (await this.brightness(win, ...rect)) < limit, what, 60_000);
  }

  async secret(key: string): Promise<string | null> {
    try {
      return await this.session.exec("secret-tool", ["lookup", "service", "vesk_app", "key", key]);
    } catch {
      return null;
    }
  }
}
