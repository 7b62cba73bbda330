// The login window's caret blinks for the desktop's blink timeout after the last key or click, then
// rests shown and steady until the next one, as GTK's own fields do. The suite's desktop sets the
// timeout and a slow blink through GTK's own settings file.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { LOGIN, loginAt, loginProbes } from "./support/mainWindow";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
// Each phase of the blink, shown or hidden, lasts half the blink time: probes closer together than
// a phase cannot miss one, so a caret they all see shown over two whole blinks has stopped.
const BLINK_TIME_MS = 4_000;
const PHASE_MS = BLINK_TIME_MS / 2;
const TIMEOUT_S = 8;
// One-pixel columns (x, y, width, height on the login window) where the e-mail field's caret
// stands: in the empty field, beside the placeholder's first letter, and after an "x".
const caretAt = { empty: [57, 184, 1, 14], afterX: [64, 184, 1, 14] } as const;
type Column = (typeof caretAt)[keyof typeof caretAt];
type Look = "shown" | "hidden";

describe.skipIf(!BINARY)("caret of the login window", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let login: WindowInfo;

  // Only the column is read from the screen, which keeps the probes well inside a phase.
  const look = async ([x, y, width, height]: Column): Promise<Look> => {
    return (await app.brightness(login, x, y, width, height)) < 0.5 ? "shown" : "hidden";
  };

  /** Probes the column until it has looked the same over two whole blinks, every probe within a
   * phase of the one before; answers that look. */
  const steadyLook = (column: Column) =>
    eventually(async () => {
      const first = await look(column);
      let last = Date.now();
      for (const since = last; last - since < 2 * BLINK_TIME_MS; last = Date.now()) {
        if ((await look(column)) !== first || Date.now() - last >= PHASE_MS) return undefined;
      }
      return first;
    }, "a steady caret", 45_000);

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    const gtk = join(session.env.XDG_CONFIG_HOME!, "gtk-3.0");
    mkdirSync(gtk, { recursive: true });
    writeFileSync(join(gtk, "settings.ini"), `[Settings]\ngtk-cursor-blink-time=${BLINK_TIME_MS}\ngtk-cursor-blink-timeout=${TIMEOUT_S}\n`);
    app.start();
    login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("rests shown and steady in the empty e-mail field once the timeout has passed since the click", async () => {
    await app.click(login, ...loginAt.email);
    expect(await steadyLook(caretAt.empty)).toBe("shown");
    await app.screenshot("caret-rested");
  });

  it("blinks again after typing, then rests shown again", async () => {
    // Typing shows the caret after the "x" at once; blinking again, it hides a phase later, well
    // before the timeout. A key that a slow probe let slip by is typed again.
    await eventually(async () => {
      await app.type("x");
      await eventually(async () => (await look(caretAt.afterX)) === "shown", "the caret after the x");
      for (const since = Date.now(); Date.now() - since < TIMEOUT_S * 1000; ) if ((await look(caretAt.afterX)) === "hidden") return true;
      await app.key("BackSpace");
      return false;
    }, "the caret hidden between blinks", 45_000);
    expect(await steadyLook(caretAt.afterX)).toBe("shown");
    await app.screenshot("caret-rested-again");
  }, 120_000);
});
