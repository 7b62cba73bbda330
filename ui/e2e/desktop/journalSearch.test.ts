// Search as you type in the desktop program: twenty letters typed in the journal's search ask the
// server once the typing pauses, not once a letter.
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
const TYPED = "fournisseurjanvier26";

// The journal's search box on the main window (900 × 600).
const at = { search: [330, 183] } as const;

describe.skipIf(!BINARY)("search as you type in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  const searches = async () =>
    (await sandbox.requests()).filter((r) => r.method === "GET" && r.path === ENTRIES).map((r) => r.query.search?.[0] ?? "");

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    await storeLastRoute(session, "1", "/ais/entries");
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("asks for what was typed once the typing pauses", async () => {
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await searches()).length === 1, "the journal's list asked for");
    await app.click(main, ...at.search);
    await app.type(TYPED);
    await eventually(async () => (await searches()).includes(TYPED), "the typed search asked for");
    await app.screenshot("s01-searched");
    expect(TYPED).toHaveLength(20);
    expect(await searches()).toEqual(["", TYPED]);
  });
});
