// The home dashboard at rest in the real window: its clock still ticks every second, blinking its
// colon, and no tick (nor the tab row badge's flip) leaves the program's display link running
// frames after it. WebKit follows an in-place edit of a text node with a run of about 24 display
// frames, each waking both processes; the program's `VBlankMonitor` thread is what runs them.
import { readdirSync, readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
// The clock's colon on the home of the main window (900 × 600, English), from its top-left corner.
const colonAt = [794, 148, 8, 14] as const;
// Past the dashboard's fade-ins and its status dots' three pulses.
const SETTLE_TICKS = 8;
// Over a turn of the tab row badge's 8-s cycle, so a flip is among them.
const COUNTED_TICKS = 10;
// Fewer than one run of frames (about 24 wake-ups) after any of the counted ticks or the flip.
const MOST_WAKE_UPS = 10;

/** The wake-ups so far of the program's thread named `name`. */
function wakeUps(pid: number, name: string): number {
  const thread = readdirSync(`/proc/${pid}/task`).find((tid) => readFileSync(`/proc/${pid}/task/${tid}/comm`, "utf8").trim() === name);
  if (thread === undefined) throw new Error(`the program has no ${name} thread`);
  const status = readFileSync(`/proc/${pid}/task/${thread}/status`, "utf8");
  const count = (field: string) => Number(new RegExp(`^${field}:\\s+(\\d+)`, "m").exec(status)![1]);
  return count("voluntary_ctxt_switches") + count("nonvoluntary_ctxt_switches");
}

describe.skipIf(!BINARY)("the home dashboard at rest", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  const colonShown = async () => (await app.pixels(main, colonAt)).min < 0.5;
  /** Waits for `ticks` ticks of the clock: its colon turns at each. */
  const nextTicks = async (ticks: number) => {
    for (let tick = 0; tick < ticks; tick++) {
      const was = await colonShown();
      await eventually(async () => (await colonShown()) !== was, `tick ${tick + 1} of the clock`, 10_000);
    }
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/");
    main = await signInToMainWindow(app, "1");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("ticks every second without running display frames after each tick", async () => {
    await nextTicks(SETTLE_TICKS);
    const before = wakeUps(app.pid!, "VBlankMonitor");
    await nextTicks(COUNTED_TICKS);
    expect(wakeUps(app.pid!, "VBlankMonitor") - before).toBeLessThan(MOST_WAKE_UPS);
  });
});
