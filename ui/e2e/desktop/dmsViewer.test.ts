// The document view in the real desktop program: a PDF page drawn by PDF.js from the app's scheme,
// "Download" through the save dialog writing the document's own bytes, and a picture shown at its
// own size. Xvfb, a private keyring, the sandbox server.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { readFile } from "node:fs/promises";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { freshFolder, waitForSaveDialog } from "./support/saveDialog";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;

// Places on the main window (900 × 600) at a document's view: the viewer fills the left pane.
const viewAt = {
  download: [563, 108],
  pdfText: [245, 183, 85, 45],
  pdfBlank: [240, 300, 200, 150],
  pictureTop: [330, 344, 30, 10],
  pictureBottom: [330, 361, 30, 10],
  fitWidth: [456, 150],
  /** Dark beside the picture fitted to the page; its blue band once it fills the pane's width. */
  pictureWide: [230, 190, 20, 10],
} as const;

describe.skipIf(!BINARY)("document view in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  /** Darkest and mean brightness, and mean colour, of a rectangle of the main window (0 to 1). */
  const pixels = async (rect: readonly [number, number, number, number]) => {
    const { min, mean, r, g, b } = await app.pixels(main, rect);
    return { min, mean, rgb: [r, g, b] };
  };
  /** The stored bytes of a document of company 1, read from the server. */
  const storedBytes = async (id: string) => {
    const raw = await sandbox.callAs(ADMIN, `/api/v1/companies/1/dms/documents/${id}/raw?size=full`);
    return Buffer.from(await raw.arrayBuffer());
  };

  /** Quits and starts the program again at a document's view: without the stored session it signs in anew. */
  const reopenAt = async (route: string) => {
    await app.quit();
    for (const key of ["auth_token", "saved_login_creds"]) await session.exec("secret-tool", ["clear", "service", "vesk_app", "key", key]);
    await storeLastRoute(session, "1", route);
    main = await signInToMainWindow(app, "1");
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("draws the seeded invoice's first page, white with dark text, in the left pane", async () => {
    await storeLastRoute(session, "1", "/dms/main/view/1");
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await pixels(viewAt.pdfText)).min < 0.4, "dark text on the PDF page", 60_000);
    await app.screenshot("d01-pdf");
    expect((await pixels(viewAt.pdfBlank)).mean).toBeGreaterThan(0.97);
  });

  it("downloads the invoice through the save dialog, byte for byte", async () => {
    await app.click(main, ...viewAt.download);
    const dialog = await waitForSaveDialog(session);
    await app.screenshot("d02-save-dialog");
    expect(await dialog.suggestedName()).toMatch(/\.pdf$/i);
    const saved = await readFile(await dialog.saveInto(await freshFolder("vesk-dms-download")));
    expect(saved.equals(await storedBytes("1"))).toBe(true);
  });

  it("offers an HTML document titled \"Contrat v1.2\", a dot but no extension, under its title and \".html\"", async () => {
    const renamed = await sandbox.callAs(ADMIN, "/api/v1/companies/1/dms/documents/4", {
      method: "PATCH",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ title: "Contrat v1.2" }),
    });
    expect(renamed.ok).toBe(true);
    await reopenAt("/dms/main/view/4");
    await app.click(main, ...viewAt.download);
    const dialog = await waitForSaveDialog(session);
    expect(await dialog.suggestedName()).toBe("Contrat v1.2.html");
    await dialog.cancel();
  });

  it("shows the receipt picture with its blue and yellow bands, and across the pane at fit-width", async () => {
    await reopenAt("/dms/main/view/2");
    const blue = ([r, , b]: number[]) => b! > 0.75 && r! < 0.3;
    const yellow = ([r, g, b]: number[]) => r! > 0.85 && g! > 0.7 && b! < 0.25;
    await eventually(async () => blue((await pixels(viewAt.pictureTop)).rgb), "the picture's blue band", 60_000);
    await app.screenshot("d03-png");
    expect(yellow((await pixels(viewAt.pictureBottom)).rgb)).toBe(true);
    // Drawn again at another size once its file has been let go.
    expect(blue((await pixels(viewAt.pictureWide)).rgb)).toBe(false);
    await app.click(main, ...viewAt.fitWidth);
    await eventually(async () => blue((await pixels(viewAt.pictureWide)).rgb), "the picture's blue band across the pane", 20_000);
  });
});
