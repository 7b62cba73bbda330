// A read the sandbox holds unanswered is given up by the desktop program once the user leaves the
// page that asked for it: the host closes that transfer, and the page shown next reads its own.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
const ENTRIES = "/api/v1/companies/1/entries";

// The sidebar's journal entries on the main window (900 × 600, English, left to right).
const at = { journalEntries: [82, 129] } as const;

describe.skipIf(!BINARY)("a read still held when the user leaves its page, in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  const reads = async () => (await sandbox.requests()).filter((r) => r.method === "GET" && r.path === ENTRIES);

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/ais/statements");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("is closed by the host when the statements page is left, and the journal page reads its own list", async () => {
    // The statements page's journal view asks for the entries first; the sandbox holds that read.
    await sandbox.failNext({ method: "GET", path: ENTRIES, effect: "hold" });
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await reads()).length === 1, "the statements journal's read, held", 60_000);
    await app.screenshot("lr01-statements-held");
    await app.click(main, ...at.journalEntries);
    await eventually(async () => (await reads()).some((r) => r.status === 200), "the journal page's own list answered", 30_000);
    await app.screenshot("lr02-journal");
    // Let go long before the read's own time bound: a read still running would take its answer now.
    expect((await (await fetch(`${sandbox.origin}/__sandbox/release`, { method: "POST" })).json()).released).toBe(1);
    const held = await eventually(async () => (await reads()).find((r, i) => i === 0 && r.status !== null), "the held read run once let go", 30_000);
    expect(held.abandoned).toBe(true);
  });
});
