// Files given to the upload page of the real desktop program through WebKitGTK's own file chooser:
// one over the server's upload limit is refused with a message and nothing is sent; one whose name
// holds a backslash is stored under its whole name. Xvfb, a private keyring, the sandbox server.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { mkdtemp, truncate, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import type { WindowInfo } from "./support/desktopDriver";
import { programPerSuite } from "./support/desktopProgram";
import { ADMIN, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { actUntil, eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
const UPLOAD_PATH = "/api/v1/companies/1/dms/documents";
// WebKitGTK's chooser for a file input that takes one file.
const CHOOSER_TITLE = "Select File";

// Places on the main window (900 × 600) at /dms/upload.
const uploadAt = {
  dropZone: [550, 200],
  // The dark "Browse files" button: the page is shown.
  browse: [505, 301, 8, 16],
  // The start of the message line under the drop zone: red text once the file is refused.
  message: [240, 390, 150, 12],
  // The describing form's dark Save button, at its top right once the file is read.
  save: [846, 113],
  saveButton: [818, 106, 8, 16],
} as const;
// A 1 × 1 PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGO4IycHAALyARlzRAvLAAAAAElFTkSuQmCC";

describe.skipIf(!BINARY)("upload limit in the desktop program", () => {
  const program = programPerSuite(BINARY!);
  let main: WindowInfo;

  const chooser = async () => {
    try {
      return (await program.session.exec("xdotool", ["search", "--onlyvisible", "--name", `^${CHOOSER_TITLE}$`])).split("\n").find(Boolean);
    } catch {
      return undefined;
    }
  };
  /** Answers the file chooser like a user: the location typed, then Enter until it closes (the
   * entry's completion may take the first one). */
  const chooseInDialog = async (path: string) => {
    const id = await eventually(chooser, `the "${CHOOSER_TITLE}" dialog`, 60_000);
    await program.session.exec("xdotool", ["windowfocus", "--sync", id]);
    await program.app.key("ctrl+l");
    await program.app.type(path);
    await actUntil(() => program.app.key("Return"), async () => (await chooser()) === undefined, "the chosen file", 10_000);
  };

  it("refuses a 21 MB PDF before sending it, with the limit in the message", async () => {
    const folder = await mkdtemp(join(tmpdir(), "vesk-upload-limit-"));
    const file = join(folder, "releve-annuel.pdf");
    await writeFile(file, "%PDF-1.4\n");
    await truncate(file, 21 * 1024 * 1024);

    await storeLastRoute(program.session, "1", "/dms/upload");
    main = await signInToMainWindow(program.app, "1");
    await program.app.waitForDark(main, [...uploadAt.browse], 0.3, "the upload page");
    await program.app.screenshot("u01-upload-page");
    const before = await program.app.redness(main, [...uploadAt.message]);
    await program.app.click(main, ...uploadAt.dropZone);
    await chooseInDialog(file);
    await eventually(async () => (await program.app.redness(main, [...uploadAt.message])) > before + 0.05, "the refusal message", 60_000);
    await program.app.screenshot("u02-refused");
    const requests = await program.sandbox.requests();
    // the page learnt the limit from the server and sent nothing
    expect(requests.some((r) => r.method === "GET" && r.path === "/api/v1/companies/1/dms/storage/stats" && r.status === 200)).toBe(true);
    expect(requests.filter((r) => r.method === "POST" && r.path === UPLOAD_PATH)).toEqual([]);
  }, 180_000);

  it("stores a file named with a backslash under its whole name", async () => {
    const folder = await mkdtemp(join(tmpdir(), "vesk-upload-name-"));
    const file = join(folder, 'Reçu "n°5" l\'été\\2026 <b>.png');
    await writeFile(file, Buffer.from(PNG, "base64"));
    await program.app.click(main, ...uploadAt.dropZone);
    await chooseInDialog(file);
    await program.app.waitForDark(main, [...uploadAt.saveButton], 0.3, "the upload form");
    await program.app.screenshot("u03-form");
    await program.app.click(main, ...uploadAt.save);
    const sent = await eventually(async () => {
      const posted = (await program.sandbox.requests()).filter((r) => r.method === "POST" && r.path === UPLOAD_PATH && r.status !== null);
      return posted.length > 0 ? posted : undefined;
    }, "the upload", 120_000);
    await program.app.screenshot("u04-saved");
    expect(sent.map((r) => r.status)).toEqual([201]);
    const stored = await program.sandbox.newestDocument(ADMIN, "1");
    expect(stored.file_key).toMatch(/\/Reçu _n°5_ l'été\\2026 _b_\.png$/);
  }, 300_000);
});
