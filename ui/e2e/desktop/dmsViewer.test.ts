// The document view in the real desktop program: a PDF page drawn by PDF.js from the app's scheme
// and a picture shown at its own size.
// Xvfb, a private keyring, the sandbox server.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { DesktopDriver, SHOTS_DIR, type WindowInfo } from "./support/desktopDriver";
import { startDesktopSession, type DesktopSession } from "./support/desktopSession";
import { eventually, sleep } from "../support/processes";
import { startSandbox, type Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const PORT = Number(process.env.VESK_SANDBOX_PORT ?? 8787);
const LOGIN = { width: 900, height: 500 };
const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };

const loginAt = { email: [225, 191], password: [225, 241], companyList: [225, 287], firstCompany: [225, 327], continue: [225, 337] } as const;
// Places on the main window (900 × 600) at a document's view: the viewer fills the left pane.
const viewAt = {
  pdfText: [245, 183, 85, 45],
  pdfBlank: [240, 300, 200, 150],
  pictureTop: [330, 344, 30, 10],
  pictureBottom: [330, 361, 30, 10],
} as const;
const signInShown = [380, 285, 40, 12] as const;
const companiesShown = [37, 218, 20, 20] as const;

describe.skipIf(!BINARY)("document view in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = (win: WindowInfo, [x, y]: readonly [number, number]) => app.click(win, x, y);
  const lastRoute = (route: string) =>
    session.exec("sh", ["-c", `printf '%s' '${JSON.stringify({ last_route: route })}' | secret-tool store --label=ui_prefs::1.vesk_app service vesk_app key ui_prefs::1`]);

  beforeAll(async () => {
    session = await startDesktopSession();
    sandbox = await startSandbox(PORT);
    app = new DesktopDriver(session, BINARY!);
    console.log(`screenshots in ${SHOTS_DIR}`);
  });

  afterAll(async () => {
    await app?.quit();
    await sandbox?.stop();
    await session?.stop();
  });

  /** Signs in (or continues a restored session) into the first company; answers the main window. */
  const enterFirstCompany = async (login: WindowInfo) => {
    await app.waitForDark(login, [...companiesShown], 0.3, "the company screen");
    // The company screen slides in before its list takes clicks.
    await sleep(1500);
    await click(login, loginAt.companyList);
    await click(login, loginAt.firstCompany);
    await click(login, loginAt.continue);
    return eventually(async () => {
      const shown = await app.visibleWindows();
      return shown.length === 1 && shown[0].height !== LOGIN.height ? shown[0] : undefined;
    }, "the main window", 60_000);
  };
  /** Darkest and mean brightness, and mean colour, of a rectangle of the main window (0 to 1). */
  const pixels = async ([x, y, width, height]: readonly [number, number, number, number]) => {
    const shot = await app.screenshot("probe-viewer");
    const crop = `${width}x${height}+${main.x + x}+${main.y + y}`;
    const out = await session.exec("convert", [shot, "-crop", crop, "+repage", "-format", "%[fx:minima] %[fx:mean] %[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"]);
    const [min, mean, r, g, b] = out.trim().split(" ").map(Number);
    return { min: min!, mean: mean!, rgb: [r!, g!, b!] };
  };

  it("draws the seeded invoice's first page, white with dark text, in the left pane", async () => {
    await lastRoute("/dms/main/view/1");
    app.start();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await app.waitForDark(login, [...signInShown], 0.3, "the sign-in form");
    await click(login, loginAt.email);
    await app.type(ADMIN.email);
    await click(login, loginAt.password);
    await app.type(ADMIN.password);
    await app.key("Return");
    main = await enterFirstCompany(login);
    await eventually(async () => (await pixels(viewAt.pdfText)).min < 0.4, "dark text on the PDF page", 60_000);
    await app.screenshot("d01-pdf");
    expect((await pixels(viewAt.pdfBlank)).mean).toBeGreaterThan(0.97);
  });

  it("shows the receipt picture with its blue and yellow bands", async () => {
    await app.quit();
    await lastRoute("/dms/main/view/2");
    app.start();
    main = await enterFirstCompany(await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window"));
    const blue = ([r, , b]: number[]) => b! > 0.75 && r! < 0.3;
    const yellow = ([r, g, b]: number[]) => r! > 0.85 && g! > 0.7 && b! < 0.25;
    await eventually(async () => blue((await pixels(viewAt.pictureTop)).rgb), "the picture's blue band", 60_000);
    await app.screenshot("d02-png");
    expect(yellow((await pixels(viewAt.pictureBottom)).rgb)).toBe(true);
  });
});
