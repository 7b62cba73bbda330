// The document viewer window in the real desktop program: sent from the document view, stepping,
// closing, what it keeps in the keyring, and a sign-out emptying it. Xvfb, a private keyring, the
// sandbox server. Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import {
  LOGIN,
  loginProbes,
  mainWindowAlone,
  pickCompany,
  signInToMainWindow,
  signInWithSavedLogin,
  signOutFromMenu,
  storeLastRoute,
} from "./support/mainWindow";
import { eventually } from "./support/waits";
import { receiptIn, showsReceipt } from "./support/receipt";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const VIEWER = { width: 400, height: 225 };
const PIP_PREFS = "ui_prefs::__pip__";

type Rect = [number, number, number, number];

// The main window (900 × 600): the document view's PiP button, the user menu, the accounting pages.
const mainAt = { pip: [740, 108], aisTab: [80, 60], recurring: [87, 193], openPip: [276, 123] } as const;
const mainProbes = {
  pipButton: [712, 96, 10, 24] as Rect,
  pipDot: [766, 106, 4, 4] as Rect,
  besideOpenPip: [205, 110, 14, 20] as Rect,
  openPipLabel: [245, 116, 60, 14] as Rect,
};
// The viewer window: its bar shows while the pointer moves over it.
const viewerAt = { middle: [200, 60], previous: [85, 200], next: [314, 200], close: [382, 15] } as const;
const viewerProbes = {
  // Left of the receipt, which Fit scales up to the window's height.
  backdrop: [4, 60, 14, 20] as Rect,
  emptyText: [165, 108, 70, 8] as Rect,
  aboveText: [165, 90, 70, 8] as Rect,
  // The bar's top rows, above its buttons, over the yellow half of the receipt and of the poster.
  barTop: [100, 181, 200, 5] as Rect,
  closeButton: [373, 6, 18, 18] as Rect,
};


describe.skipIf(!BINARY)("document viewer window in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  let viewer: WindowInfo;
  let token = "";
  const click = (win: WindowInfo, [x, y]: readonly [number, number]) => app.click(win, x, y);
  const rawGets = async (id: string) =>
    (await sandbox.requests()).filter((r) => r.method === "GET" && r.path === `/api/v1/companies/1/dms/documents/${id}/raw`);
  const allRawGets = async () => (await sandbox.requests()).filter((r) => r.method === "GET" && r.path.endsWith("/raw"));
  const viewerShowsReceipt = () => showsReceipt(app, viewer, receiptIn.viewer);
  const viewerMapped = () =>
    eventually(async () => {
      const shown = await app.visibleWindows();
      return shown.length === 2 ? shown.find((w) => w.id !== main.id) : undefined;
    }, "the viewer window", 60_000);
  // The button's label is dark on the white page, left of it the page shows white.
  const showsOpenPip = async () =>
    (await app.brightness(main, ...mainProbes.besideOpenPip)) > 0.9 && (await app.brightness(main, ...mainProbes.openPipLabel)) < 0.85;
  // The bar slides up on a pointer move; press only once it is all the way up, its top rows dark
  // where the document showed light.
  const pressOnBar = async ([x, y]: readonly [number, number]) => {
    await app.hover(viewer, ...viewerAt.middle);
    await app.hover(viewer, x, y);
    await eventually(async () => (await app.brightness(viewer, ...viewerProbes.barTop)) < 0.3, "the viewer's bar");
    // It slides out again 2.2 s after the last movement: move once more, then press at once.
    await app.hover(viewer, x + 2, y);
    await click(viewer, [x, y]);
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("signs in to SARL Atlas Distribution at the receipt's document view", async () => {
    // The company's last route, as the frame stores it, opens the main window on the receipt.
    await storeLastRoute(session, "1", "/dms/main/view/2");
    main = await signInToMainWindow(app, "1");
    token = ((await app.secret("auth_token")) ?? "").trim();
    expect(token).toMatch(/\S{8}/);
    await eventually(() => showsReceipt(app, main, receiptIn.main), "the receipt in the document view");
    expect(await app.brightness(main, ...mainProbes.pipButton)).toBeGreaterThan(0.9);
    await app.screenshot("p01-document-view");
  });

  it("shows the receipt in a 400 × 225 window, fetched once with the session's token", async () => {
    await sandbox.clearLog();
    await click(main, mainAt.pip);
    viewer = await viewerMapped();
    expect([viewer.width, viewer.height]).toEqual([VIEWER.width, VIEWER.height]);
    await eventually(viewerShowsReceipt, "the receipt's blue and yellow halves");
    await app.screenshot("p02-viewer");
    await expect.poll(() => rawGets("2"), { timeout: 10_000 }).toHaveLength(1);
    const [get] = await rawGets("2");
    expect(get).toMatchObject({ authorization: true, status: 200, query: { size: ["full"] } });
    await app.waitForDark(main, mainProbes.pipButton, 0.2, "the dark PiP button");
    const dot = await app.colour(main, mainProbes.pipDot);
    expect(dot.g - dot.r).toBeGreaterThan(0.3);
    expect(await rawGets("2")).toHaveLength(1);
  });

  it("steps to the next document, fetched while the receipt showed, and back to the receipt without reading it again", async () => {
    // The video and its poster, once each.
    await expect.poll(() => rawGets("14"), { timeout: 20_000 }).toHaveLength(2);
    await sandbox.clearLog();
    await pressOnBar(viewerAt.next);
    // The video's poster fills the window where the receipt left the backdrop dark.
    await eventually(async () => (await app.brightness(viewer, ...viewerProbes.backdrop)) > 0.25, "the next document");
    expect(await rawGets("14")).toEqual([]);
    await app.screenshot("p03-next");
    await sandbox.clearLog();
    await pressOnBar(viewerAt.previous);
    await eventually(async () => (await viewerShowsReceipt()) && (await app.brightness(viewer, ...viewerProbes.backdrop)) < 0.2, "the receipt again");
    await app.screenshot("p04-previous");
    // Shown before and unchanged, the receipt is not read again.
    expect(await rawGets("2")).toEqual([]);
  });

  it("keeps no token text in the viewer's stored values", async () => {
    const stored = (await app.secret(PIP_PREFS)) ?? "";
    expect(stored).toContain("pip_docs");
    expect(stored).not.toContain(token);
    const values = JSON.parse(stored) as { pip_auth: { token: string; companyId: string } };
    expect(values.pip_auth).toMatchObject({ token: "", companyId: "1" });
  });

  it("hides the window from its close button, and the PiP button turns light", async () => {
    // The window's buttons show while the pointer is over it.
    await app.hover(viewer, ...viewerAt.middle);
    await eventually(async () => (await app.brightness(viewer, ...viewerProbes.closeButton)) > 0.15, "the close button");
    await click(viewer, viewerAt.close);
    await mainWindowAlone(app);
    await eventually(async () => (await app.brightness(main, ...mainProbes.pipButton)) > 0.9, "the light PiP button");
    await app.screenshot("p05-closed");
  });

  it("forgets the viewer's documents on a sign-out", async () => {
    // Leave from the accounting module's not-found page, which the next sign-in comes back to.
    await click(main, mainAt.aisTab);
    await click(main, mainAt.recurring);
    await eventually(showsOpenPip, "the Recurring Entries page");
    await sandbox.clearLog();
    await signOutFromMenu(app, main);
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
    const stored = (await app.secret(PIP_PREFS)) ?? "{}";
    expect(stored).not.toContain("pip_docs");
    expect(stored).not.toContain("pip_auth");
  });

  it("shows no documents when opened after the next sign-in, and fetches nothing", async () => {
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await signInWithSavedLogin(app, login);
    main = await pickCompany(app, login, "1");
    await eventually(showsOpenPip, "the Recurring Entries page again");
    await click(main, mainAt.openPip);
    viewer = await viewerMapped();
    // "No documents" in grey on the dark card.
    await eventually(
      async () => (await app.brightness(viewer, ...viewerProbes.emptyText)) - (await app.brightness(viewer, ...viewerProbes.aboveText)) > 0.08,
      "the empty viewer's text",
    );
    await app.screenshot("p06-empty-viewer");
    expect(await viewerShowsReceipt()).toBe(false);
    expect(await allRawGets()).toEqual([]);
  });
});
