// The receipt reference's CapsLock auto-fill in the real desktop program: the web view decides
// which key event a CapsLock press gives the page. Xvfb, a private keyring, the sandbox server.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { eventually } from "./support/waits";
import { signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;

// Places on the main window (900 × 600) at the receipts, under the page's sample-data line.
const mainAt = { newReceipt: [810, 161], reference: [575, 254] } as const;
const probes = { referenceText: [495, 246, 150, 16], headerButton: [770, 149, 80, 24] } as const;

describe.skipIf(!BINARY)("receipt reference in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = (win: WindowInfo, [x, y]: readonly [number, number]) => app.click(win, x, y);

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("signs in and opens the main window at the receipts", async () => {
    // The company's last route, as the frame stores it, brings the main window to the receipts.
    await storeLastRoute(session, "2", "/stock/receipts");
    main = await signInToMainWindow(app, "2");
    await eventually(async () => (await app.brightness(main, ...probes.headerButton)) < 0.4, "the receipt list");
    await app.screenshot("s01-receipts");
  });

  it("fills the reference on a CapsLock press", async () => {
    await click(main, mainAt.newReceipt);
    // The dark "New Receipt" gives way to the light "Cancel" while the form shows.
    await eventually(async () => (await app.brightness(main, ...probes.headerButton)) > 0.8, "the receipt form");
    await click(main, mainAt.reference);
    // The form rises into place as it opens: the empty field is measured once two looks agree.
    let last = -1;
    const empty = await eventually(async () => {
      const now = await app.brightness(main, ...probes.referenceText);
      const still = now === last;
      last = now;
      return still ? now : undefined;
    }, "the receipt form at rest");
    await app.screenshot("s02-form");
    expect(empty).toBeGreaterThan(0.85);
    await app.key("Caps_Lock");
    // The placeholder is light grey; the filled reference is near-black text.
    await eventually(async () => (await app.brightness(main, ...probes.referenceText)) < empty - 0.05, "the filled reference");
    await app.screenshot("s03-reference");
    // Leave the lock off for whatever runs next on this display.
    await app.key("Caps_Lock");
  });
});
