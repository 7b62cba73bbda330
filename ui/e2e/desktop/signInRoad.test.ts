// The whole sign-in road in the real desktop program: Xvfb, a private keyring, the sandbox server;
// the login window in the language chosen in the main window.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts (the binary built
// for the sandbox's port, 8787 unless VESK_SANDBOX_PORT says otherwise); skipped without VESK_BINARY.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import {
  ADMIN,
  LOGIN,
  clickUntil,
  loginAt,
  loginBox,
  loginProbes,
  mainAt,
  mainWindowAlone,
  openUserMenu,
  pickCompany,
  signInWithSavedLogin,
  signOutFromMenu,
  waitForSavedLogin,
} from "./support/mainWindow";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
// The program talks to the server it was built for; the build's default is the sandbox's port.

// Boxes on the main window: the title bar's company tile, dark at its left end until the layout
// mirrors; Settings' page heading, over the home page's light greeting card; "Français" in
// Settings > General, over the light Profile page that Settings opens on.
const mainProbes = {
  companyTile: [14, 10, 24, 20],
  settingsHeading: [255, 108, 60, 14],
  languageChoice: [728, 228, 40, 10],
} as const;
// A bare strip of the login panel's light ground between the brand mark and the screen's content.
const panelGround = [100, 100, 200, 10] as const;
const settingsAt = { general: [60, 489], arabic: [810, 232] } as const;
// Beside and below the short centred error line of the login form: bare unless the line is longer.
const errorLineAround = { left: [24, 318, 70, 20], right: [356, 318, 70, 20], below: [24, 340, 402, 16] } as const;

describe.skipIf(!BINARY)("sign-in road in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;

  const loginPosts = async () => (await sandbox.requests()).filter((r) => r.method === "POST" && r.path === "/api/auth/login");
  const showsForm = (win: WindowInfo) => app.waitForDark(win, [...loginProbes.signInButton], 0.3, "the sign-in form");
  const showsCompanies = (win: WindowInfo) => app.waitForDark(win, [...loginProbes.avatar], 0.3, "the company screen");
  const showsMainAlone = () => mainWindowAlone(app);
  const pickSecondCompany = (login: WindowInfo) => pickCompany(app, login, "2");
  const click = (win: WindowInfo, place: readonly [number, number]) => app.click(win, place[0], place[1]);

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("starts with only the login window visible", async () => {
    app.start();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window alone");
    await showsForm(login);
    await app.screenshot("01-login");
  });

  it("reports a wrong password once and sends nothing more", async () => {
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await click(login, loginAt.email);
    await app.type(ADMIN.email);
    await app.key("Tab");
    await app.type("wrong-password");
    await app.key("Return");
    await eventually(async () => (await app.redness(login, [...loginProbes.errorLine])) > 0.01, "the red error line");
    await app.screenshot("02-wrong-password");
    const posts = await loginPosts();
    expect(posts).toHaveLength(1);
    expect(posts[0].status).toBe(401);
    expect(await app.secret("auth_token")).toBeNull();
  });

  it("signs in with exactly the e-mail and the password and keeps the token in the keyring", async () => {
    await sandbox.clearLog();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await click(login, loginAt.password);
    await app.key("ctrl+a");
    await app.type(ADMIN.password);
    await app.key("Return");
    await showsCompanies(login);
    await app.screenshot("03-companies");
    const posts = await loginPosts();
    expect(posts).toHaveLength(1);
    expect(posts[0]).toMatchObject({ status: 200, body: { kind: "json-object", keys: ["email", "password"], compact: true } });
    expect(posts[0].body.email).toBe(ADMIN.email);
    expect(await app.secret("auth_token")).toMatch(/\S/);
  });

  it("hands over to the main window once a company is picked", async () => {
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    const main = await pickSecondCompany(login);
    // The title bar has drawn its company tile; it names the company beside it (05-main.png).
    await eventually(async () => (await app.brightness(main, ...mainProbes.companyTile)) < 0.6, "the title bar");
    await app.screenshot("05-main");
  });

  it("restores the session at the next start without a sign-in", async () => {
    await app.quit();
    await sandbox.clearLog();
    app.start();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window alone");
    await showsCompanies(login);
    const requests = await sandbox.requests();
    expect(requests.filter((r) => r.path === "/api/v1/auth/me")).toEqual([
      expect.objectContaining({ method: "GET", authorization: true, status: 200 }),
    ]);
    expect(await loginPosts()).toHaveLength(0);
    await app.screenshot("06-restored");
    await pickSecondCompany(login);
  });

  it("signs out from the user menu back to the form, forgetting the token but keeping the saved login masked", async () => {
    const main = await showsMainAlone();
    await signOutFromMenu(app, main);
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window alone");
    await showsForm(login);
    expect(await app.secret("auth_token")).toBeNull();
    expect(await app.secret("saved_login_creds")).toContain(ADMIN.email);
    await waitForSavedLogin(app, login);
    await app.screenshot("07-signed-out");
  });

  it("with the server paused, ends the sign-in within its time bound with one short line that the server could not be reached", async () => {
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await waitForSavedLogin(app, login);
    sandbox.pause();
    try {
      await click(login, loginAt.signIn);
      // The host gives a sign-in 20 s, as the pages give a REST call; a minute would be past this wait.
      await eventually(async () => (await app.redness(login, [...loginProbes.errorLine])) > 0.01, "the red error line", 45_000);
    } finally {
      sandbox.resume();
    }
    await app.screenshot("07b-server-paused");
    // The catalogue's text alone: neither the transport's text nor the address beside it or below.
    for (const around of Object.values(errorLineAround)) expect(await app.redness(login, [...around])).toBeLessThan(0.002);

    // Once the server answers again the sign-in goes on; signed out, the form is back for the next case.
    await click(login, loginAt.signIn);
    await showsCompanies(login);
    await click(login, loginAt.signOut);
    await showsForm(login);
  });

  it("signs in again from the saved login and hands over", async () => {
    await sandbox.clearLog();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await signInWithSavedLogin(app, login);
    await showsCompanies(login);
    expect(await loginPosts()).toHaveLength(1);
    await pickSecondCompany(login);
  });

  it("a company switch while the server does not answer shows the form saying the server could not be reached", async () => {
    const main = await showsMainAlone();
    sandbox.pause();
    let login: WindowInfo;
    try {
      await openUserMenu(app, main);
      await click(main, mainAt.switchCompany);
      login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window for the switch");
      // The session check gives up within its 20 s bound.
      await eventually(async () => (await app.redness(login, [...loginProbes.errorLine])) > 0.01, "the red line that the server could not be reached", 60_000);
      await showsForm(login);
    } finally {
      sandbox.resume();
    }
    await app.screenshot("07c-switch-unreached");
    await signInWithSavedLogin(app, login);
    await showsCompanies(login);
    await pickSecondCompany(login);
  });

  it("keeps Arabic, right to left, chosen in Settings > General across a restart", async () => {
    let main = await showsMainAlone();
    expect(await app.brightness(main, ...mainProbes.companyTile)).toBeLessThan(0.6);
    await openUserMenu(app, main);
    await click(main, mainAt.settings);
    await app.waitForDark(main, [...mainProbes.settingsHeading], 0.8, "Settings");
    await clickUntil(app, main, settingsAt.general, async () => (await app.brightness(main, ...mainProbes.languageChoice)) < 0.92, "Settings > General");
    // The title bar mirrors: its start (the company tile) moves to the right edge.
    await clickUntil(app, main, settingsAt.arabic, async () => (await app.brightness(main, ...mainProbes.companyTile)) > 0.8, "the title bar mirrored");
    await app.screenshot("08-arabic");

    await app.quit();
    app.start();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window alone");
    // From its first picture on, the login window is mirrored: the first one in which the panel's
    // light ground stands beside the dark tiles has it on the right.
    // The screen is read without pause: a left-to-right picture shown for a moment is seen too.
    const pictureSide = async () => {
      const [left, right] = [await app.brightness(login, ...panelGround), await app.brightness(login, ...loginBox(panelGround, "rtl"))];
      return Math.abs(left - right) > 0.3 ? (left > right ? "ltr" : "rtl") : null;
    };
    const drawnBy = Date.now() + 60_000;
    let firstPicture = await pictureSide();
    while (firstPicture === null && Date.now() < drawnBy) firstPicture = await pictureSide();
    expect(firstPicture).toBe("rtl");
    // The login window follows the language too: mirrored, its panel and the avatar on the right.
    // (The tiles are dark too: the panel's light ground beside the avatar tells the panel is there.)
    const mirrored = async () =>
      (await app.brightness(login, ...loginBox(panelGround, "rtl"))) > 0.9 &&
      (await app.brightness(login, ...loginBox(loginProbes.avatar, "rtl"))) < 0.3 &&
      (await app.brightness(login, ...panelGround)) < 0.8;
    await eventually(mirrored, "the company screen right to left", 60_000);
    await app.screenshot("09a-login-arabic");
    await pickCompany(app, login, "2", "rtl");
    main = await showsMainAlone();
    await eventually(async () => (await app.brightness(main, ...mainProbes.companyTile)) > 0.8, "Arabic after the restart");
    await app.screenshot("09-arabic-restarted");
  });
});
