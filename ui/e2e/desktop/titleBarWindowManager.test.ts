// The main window's title bar under a real window manager, which the other roads run without: a
// manager's grab taken at the first press of a double press would swallow the second one.
// Needs openbox (scripts/install-deps); skipped without VESK_BINARY like the other roads.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { signInToMainWindow } from "./support/mainWindow";
import { frameOf, startWindowManager, workArea, type Area, type Frame, type WindowManager } from "./support/windowManager";
import { actUntil, eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;

describe.skipIf(!BINARY)("title bar under a window manager", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let manager: WindowManager | undefined;
  let main: WindowInfo;
  let area: Area;

  const frame = () => frameOf(session, main.id);
  const waitForFrame = async (what: string, check: (f: Frame) => boolean) => {
    let last: Frame | undefined;
    try {
      return await eventually(async () => {
        last = await frame();
        return check(last) ? last : undefined;
      }, what, 60_000);
    } catch (error) {
      throw new Error(`${(error as Error).message}; last seen ${JSON.stringify(last)} in ${JSON.stringify(area)}`, { cause: error });
    }
  };
  const isMaximized = (f: Frame) => f.maximized && f.x === area.x && f.y === area.y && f.width === area.width && f.height === area.height;
  const isRestored = (f: Frame) => !f.maximized && f.width < area.width && f.height < area.height;
  const maximized = () => waitForFrame("the main window maximized", isMaximized);
  // The bar's own surface, between the company name and the window controls.
  const bar = (f: Frame) => ({ x: f.x + Math.round(f.width / 2), y: f.y + 20 });
  const xdotool = (...args: (string | number)[]) => session.exec("xdotool", args.map(String));
  // Just after the manager has resized the window, the page may not yet be drawn at the new size
  // under the pointer, and the press is lost: press again if the frame has not changed after a while.
  const doublePressUntil = async (what: string, check: (f: Frame) => boolean) => {
    const press = async () => {
      const { x, y } = bar(await frame());
      await xdotool("mousemove", "--sync", x, y, "click", "--repeat", 2, "--delay", 80, 1);
    };
    await actUntil(press, async () => check(await frame()), what, 10_000);
    return waitForFrame(what, check);
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    manager = await startWindowManager(session);
    area = await workArea(session);
  });

  afterAll(async () => {
    await app?.quit();
    await manager?.stop();
    await stopDesktopProgram({ app, sandbox, session });
  });

  it("opens the main window maximized on the first run", async () => {
    main = await signInToMainWindow(app, "1");
    await maximized();
    await app.screenshot("wm-01-maximized");
  });

  it("toggles maximize with a double press on the bar, both ways", async () => {
    const normal = await doublePressUntil("the main window restored", isRestored);
    await app.screenshot("wm-02-restored");
    await doublePressUntil("the main window maximized", isMaximized);
    // The manager gives back the size the window had before it was maximized.
    const again = await doublePressUntil("the main window restored again", isRestored);
    expect({ width: again.width, height: again.height }).toEqual({ width: normal.width, height: normal.height });
  });

  it("moves the window with the pointer when the bar is pressed and dragged", async () => {
    const start = await frame();
    const press = bar(start);
    await xdotool("mousemove", "--sync", press.x, press.y, "mousedown", 1);
    // Step by step, as a hand would, until the window follows the pointer exactly.
    let step = 0;
    const followed = await eventually(async () => {
      step += 1;
      const pointer = { x: press.x + 12 * step, y: press.y + 8 * step };
      await xdotool("mousemove", "--sync", pointer.x, pointer.y);
      const now = await frame();
      return now.x - start.x === pointer.x - press.x && now.y - start.y === pointer.y - press.y ? now : undefined;
    }, "the window following the pointer");
    await xdotool("mouseup", 1);
    await app.screenshot("wm-03-moved");
    expect(followed.x).toBeGreaterThan(start.x);
    const after = await frame();
    expect({ x: after.x, y: after.y, maximized: after.maximized }).toEqual({ x: followed.x, y: followed.y, maximized: false });
  });
});
