// Drives the desktop program like a user: windows found and clicked with xdotool, the screen read
// from screenshots, the keyring read with secret-tool.
import { closeSync, mkdirSync, mkdtempSync, openSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { expect } from "vitest";
import type { ChildProcess } from "node:child_process";
import type { DesktopSession } from "./desktopSession";
import { readRect, type RectStats } from "./framebuffer";
import { sleep, spawnGroup, stopGroup } from "../../support/processes";
import { eventually } from "./waits";

export interface WindowInfo {
  id: string;
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** Where screenshots go: a folder per test file under VESK_DESKTOP_SHOTS when set (a results
 * folder), else a fresh temporary one. */
export const SHOTS_DIR = shotsDir(process.env.VESK_DESKTOP_SHOTS);

function shotsDir(named: string | undefined): string {
  if (!named) return mkdtempSync(join(tmpdir(), "vesk-desktop-shots-"));
  const folder = join(named, basename(expect.getState().testPath ?? "desktop", ".test.ts"));
  mkdirSync(folder, { recursive: true });
  return folder;
}

// A file name's part from free text: letters, digits and dashes.
const slug = (text: string) =>
  text
    .replace(/[^A-Za-z0-9]+/g, "-")
    .replace(/^-|-$/g, "")
    .slice(0, 60);

let described = 0;

export class DesktopDriver {
  private program: ChildProcess | null = null;
  private starts = 0;
  private log = "";

  constructor(
    private readonly session: DesktopSession,
    private readonly binary: string,
    private readonly extraEnv: NodeJS.ProcessEnv = {},
  ) {}

  /** Starts the program; what it writes goes to a log beside the screenshots, one per start. */
  start() {
    this.starts += 1;
    this.log = join(SHOTS_DIR, `program-${this.starts}.log`);
    const output = openSync(this.log, "w");
    try {
      this.program = spawnGroup(this.binary, [], { env: { ...this.session.env, ...this.extraEnv }, stdio: ["ignore", output, output] });
    } finally {
      closeSync(output);
    }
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

  /** Ends the program at once, as a crash or a power cut would: it finishes nothing it began. */
  async kill() {
    const program = this.program;
    this.program = null;
    if (!program) return;
    if (program.exitCode === null && program.signalCode === null) {
      const ended = new Promise((done) => program.once("exit", done));
      process.kill(-program.pid!, "SIGKILL");
      await ended;
    }
    // Whatever its group still holds.
    await stopGroup(program);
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
    await this.press(win, x, y, 1);
  }

  /** Two presses as close together as a user's double click. */
  async doubleClick(win: WindowInfo, x: number, y: number) {
    await this.press(win, x, y, 2);
  }

  private async press(win: WindowInfo, x: number, y: number, times: number) {
    await this.session.exec("xdotool", ["mousemove", "--sync", String(win.x + x), String(win.y + y), "click", "--repeat", String(times), "--delay", "120", "1"]);
    await sleep(300);
  }

  async type(text: string) {
    await this.session.exec("xdotool", ["type", "--delay", "40", text]);
  }

  async key(...keys: string[]) {
    await this.session.exec("xdotool", ["key", ...keys]);
  }

  /** What the screen shows, for a wait that timed out: the visible windows and a screenshot named
   * after the test and the wait. */
  async describeScreen(what: string): Promise<string> {
    const shown = await this.visibleWindows();
    const windows = shown.length === 0 ? "no window" : shown.map((w) => `"${w.name}" ${w.width}x${w.height}+${w.x}+${w.y}`).join(", ");
    described += 1;
    const test = expect.getState().currentTestName ?? "";
    const file = await this.screenshot(`timeout-${described}-${slug(test.split(" > ").pop() ?? "")}-${slug(what)}`);
    const program = this.program;
    const state = !program
      ? "not started"
      : program.exitCode !== null || program.signalCode !== null
        ? `ended (${program.exitCode ?? program.signalCode})`
        : `running, its threads in ${await this.threads(program.pid!, file.replace(/\.png$/, ".threads.txt"))}`;
    return `the screen showed ${windows}; screenshot ${file}; the program ${state}, its output in ${this.log}`;
  }

  /** Where the running program's threads stand, written to `file`: what a start that shows nothing waits on. */
  private async threads(pid: number, file: string): Promise<string> {
    const stacks = await this.session
      .exec("gdb", ["-batch", "-p", String(pid), "-ex", "thread apply all bt 20"])
      .catch((failure: unknown) => `gdb could not read the threads: ${String(failure)}`);
    writeFileSync(file, stacks);
    return file;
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
