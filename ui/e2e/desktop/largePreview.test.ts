// A 300 MB document's view in the real program: the window answers a click (its user menu opens)
// while the file's read is under way, held by the server so the click comes before the preview
// whatever the machine's pace, and a key (the menu closes) while the file's bytes come in; the
// preview is drawn after. Xvfb, a private keyring, the sandbox server growing a seeded document's file.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { openUserMenu, signInToMainWindow, storeLastRoute, userMenuSignOut } from "./support/mainWindow";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const LARGE = 300_000_000;

type Rect = readonly [number, number, number, number];

describe.skipIf(!BINARY)("a large document's view in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo | null = null;

  /** Grows a seeded document of company 1 to the large size. */
  const grow = async (id: string) => {
    const grown = await fetch(`${sandbox.origin}/__sandbox/grow-file`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ company_id: "1", document_id: id, bytes: LARGE }) });
    expect(grown.status).toBe(200);
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  // Places on the 900 × 600 main window at the document's view, clear of the user menu.
  it.each<[string, string, (rect: Rect) => Promise<boolean>, Rect]>([
    ["a PDF", "1", async (rect) => (await app.pixels(main!, rect)).min < 0.4, [245, 183, 85, 45]],
    ["a CSV text", "5", async (rect) => (await app.pixels(main!, rect)).mean < 0.35, [230, 300, 200, 150]],
    // Drawn on a canvas from its decoded bitmap at this size: its blue band.
    ["a PNG picture", "2", async (rect) => ((p) => p.b > 0.75 && p.r < 0.3)(await app.pixels(main!, rect)), [330, 344, 30, 10]],
  ])("opens the user menu while %s of 300 MB is read, closes it as its bytes come, then shows it", async (_kind, id, drawn, at) => {
    await grow(id);
    if (main) {
      // Without the stored session the program signs in anew and opens at the stored route.
      await app.quit();
      for (const key of ["auth_token", "saved_login_creds"]) await session.exec("secret-tool", ["clear", "service", "vesk_app", "key", key]);
    }
    await storeLastRoute(session, "1", `/dms/main/view/${id}`);
    const raw = `/api/v1/companies/1/dms/documents/${id}/raw`;
    await sandbox.failNext({ method: "GET", path: raw, effect: "hold" });
    const shown = (main = await signInToMainWindow(app, "1"));
    await eventually(async () => (await sandbox.requests()).some((r) => r.path === raw && r.status === null), "the file's read held", 60_000);
    await openUserMenu(app, shown);
    await app.screenshot(`large-${id}-menu`);
    expect(await drawn(at)).toBe(false);
    expect((await fetch(`${sandbox.origin}/__sandbox/release`, { method: "POST" })).status).toBe(200);
    await app.key("Escape");
    await eventually(async () => (await app.redness(shown, [...userMenuSignOut])) < 0.01, "the user menu closed", 60_000);
    await eventually(() => drawn(at), "the large document drawn", 120_000);
    await app.screenshot(`large-${id}-drawn`);
  });
});
