// The document library and its downloads against a server that fails, in the desktop program: a
// read again of the shown cards that fails keeps them under "Could not refresh" with Retry (the
// figures beside them unknown), and a download the server refuses says so.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { describe, expect, it } from "vitest";
import type { WindowInfo } from "./support/desktopDriver";
import { programPerSuite } from "./support/desktopProgram";
import { ADMIN, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;
const DOCUMENTS = "/api/v1/companies/1/dms/documents";

// Places on the main window (900 × 600) at the library.
const at = { home: [55, 129], shared: [82, 161], retry: [607, 218] } as const;
// Places at a document's view.
const viewAt = { download: [563, 108] } as const;
type Rect = readonly [number, number, number, number];
const probes = {
  // Between the filters and the first month: the red "Could not refresh" line shows there.
  refreshLine: [466, 212, 88, 12] as Rect,
  // At a document's view: the red toast of a failed download, over the viewer's dark pane.
  downloadFailed: [345, 536, 200, 30] as Rect,
} as const;

describe.skipIf(!BINARY)("the library's failures in the desktop program", () => {
  const program = programPerSuite(BINARY!, ({ session }) => storeLastRoute(session, "1", "/dms/main"));
  let main: WindowInfo;

  const click = ([x, y]: readonly [number, number]) => program.app.click(main, x, y);
  const listReads = async () => (await program.sandbox.requests()).filter((r) => r.method === "GET" && r.path === DOCUMENTS).length;
  const refreshFailed = async () => (await program.app.redness(main, [...probes.refreshLine])) > 0.05;

  async function asAdmin(method: string, path: string): Promise<number> {
    return (await program.sandbox.callAs(ADMIN, path, { method })).status;
  }

  it("keeps the cards under \"Could not refresh\" when their read again fails", async () => {
    main = await signInToMainWindow(program.app, "1");
    await eventually(async () => (await listReads()) >= 1, "the library's list read");
    await program.app.screenshot("l01-library");
    expect(await asAdmin("DELETE", `${DOCUMENTS}/2`)).toBe(204);
    await program.sandbox.failNext({ method: "GET", path: DOCUMENTS, status: 500 });
    await click(at.shared);
    await eventually(async () => (await program.sandbox.requests()).some((r) => r.path === "/api/v1/companies/1/dms/shared"), "the shared list read");
    const before = await listReads();
    await click(at.home);
    await eventually(async () => (await listReads()) > before, "the library's list read again");
    await eventually(refreshFailed, "the red \"Could not refresh\" line over the kept cards", 30_000);
    await program.app.screenshot("l02-could-not-refresh");
    await click(at.retry);
    await eventually(async () => !(await refreshFailed()), "the cards read again once Retry is pressed");
    await program.app.screenshot("l03-read-again");
  });

  it("says a download the server refuses failed, with its reason", async () => {
    await program.app.quit();
    for (const key of ["auth_token", "saved_login_creds"]) await program.session.exec("secret-tool", ["clear", "service", "vesk_app", "key", key]);
    await storeLastRoute(program.session, "1", "/dms/main/view/1");
    main = await signInToMainWindow(program.app, "1");
    await eventually(async () => (await program.sandbox.requests()).some((r) => r.path === `${DOCUMENTS}/1/raw`), "the document's file read");
    await program.sandbox.failNext({ method: "GET", path: `${DOCUMENTS}/1/download`, status: 403, error: "Permission denied: dms:download" });
    await click(viewAt.download);
    await eventually(async () => (await program.sandbox.requests()).some((r) => r.path === `${DOCUMENTS}/1/download` && r.status === 403), "the refused download");
    await eventually(async () => (await program.app.redness(main, [...probes.downloadFailed])) > 0.05, "the toast saying the download failed");
    await program.app.screenshot("l04-download-refused");
  });
});
