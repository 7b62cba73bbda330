// The home dashboard at rest in the real window: its clock still ticks every second, blinking its
// colon, and neither a tick nor the tab row badge's flip leaves a run of display frames after it.
// WebKit follows an in-place edit of a text node, or an SVG element put into the page, with about
// 24 display frames, each waking both processes; the program's `VBlankMonitor` thread runs them.
import { readdirSync, readFileSync } from "node:fs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
// The clock's colon on the home of the main window (900 × 600, English, under the sample-data line),
// from its top-left corner.
const colonAt = [794, 210, 8, 14] as const;
// Ticks watched, two turns of the badge's 8-s cycle and more (four flips), and how many of them
// may run frames: a flip that ran them took one or two ticks each, an old clock every tick.
const COUNTED_TICKS = 18;
const MOST_WITH_FRAMES = 1;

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

  const frames = () => wakeUps(app.pid!, "VBlankMonitor");
  /** Waits until a whole tick passes with no display frame: the dashboard's fade-ins, its status
   * dots' pulses and its charts' first drawing run frames of their own, later on a busy machine. */
  const restingTick = () =>
    eventually(async () => {
      const from = frames();
      await nextTicks(1);
      return frames() === from;
    }, "a tick with no display frames after it", 60_000);

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/");
    main = await signInToMainWindow(app, "1");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("ticks every second and flips its badge without running display frames", async () => {
    await restingTick();
    const perTick: number[] = [];
    for (let tick = 0; tick < COUNTED_TICKS; tick++) {
      const from = frames();
      await nextTicks(1);
      perTick.push(frames() - from);
    }
    expect(perTick.filter((woken) => woken > 0).length, `display frames after each tick: ${perTick.join(", ")}`).toBeLessThanOrEqual(MOST_WITH_FRAMES);
  }, 150_000);
});
