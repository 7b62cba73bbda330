// The journal's list answered past the client's bounds in the desktop program: a list far larger
// than the client reads, streamed (in large chunks, or one row per chunk: the engine hands a page
// each chunk on its own), or rows dripping in without end. Each load ends as the list's
// failed load with its reason, near the bound it went past, and the window answers clicks while
// the answer still comes.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { openUserMenu, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
const ENTRIES = "/api/v1/companies/1/entries";

// Places on the main window (900 × 600) at the journal.
const at = { retry: [550, 294] } as const;
const probes = {
  // The failed load's red reason, above its Retry, where the list's rows or "Loading…" show else.
  reason: [320, 256, 460, 16],
} as const;

describe.skipIf(!BINARY)("answers past the client's bounds in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  const failedLoad = async () => (await app.redness(main, [...probes.reason])) > 0.01;
  const asked = async () => (await sandbox.requests()).filter((r) => r.method === "GET" && r.path === ENTRIES).length;

  /** Opens the user menu while the answer still comes (the click lands), then closes it. */
  async function clickLands(): Promise<void> {
    await openUserMenu(app, main);
    await app.key("Escape");
  }

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/ais/entries");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("ends a list larger than the client reads as a failed load, and answers a click meanwhile", async () => {
    await sandbox.failNext({ method: "GET", path: ENTRIES, effect: "flood" });
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await asked()) === 1, "the journal's list asked for");
    await app.screenshot("b01-flooding");
    await clickLands();
    await app.screenshot("b02-menu");
    await eventually(failedLoad, "the failed load of the list too large", 60_000);
    await app.screenshot("b03-too-large");
    expect(await asked()).toBe(1);
  });

  it("ends a list that drips in without end as a failed load at the time bound", async () => {
    await sandbox.failNext({ method: "GET", path: ENTRIES, effect: "drip" });
    await app.click(main, ...at.retry);
    await eventually(async () => (await asked()) === 2 && !(await failedLoad()), "the list asked for again");
    await app.screenshot("b04-dripping");
    await clickLands();
    // the menu opened while the rows still dripped in
    expect(await failedLoad()).toBe(false);
    await eventually(failedLoad, "the failed load of the list too slow", 60_000);
    await app.screenshot("b05-too-slow");
  });

  it("ends a list sent one row per HTTP chunk as a failed load soon after the bound, and answers a click", async () => {
    await sandbox.failNext({ method: "GET", path: ENTRIES, effect: "flood", chunk: "row" });
    await app.click(main, ...at.retry);
    await eventually(async () => (await asked()) === 3, "the list asked for a third time");
    await app.screenshot("b06-row-chunks");
    await clickLands();
    await eventually(failedLoad, "the failed load of the list sent a row per chunk", 30_000);
    await app.screenshot("b07-row-chunks-too-large");
    await clickLands();
  });
});
