// Windows whose web process is killed (as a crash or the out-of-memory killer would) in the real
// desktop program: each page comes back in a new process with the session kept, a hidden one when
// its window is shown; a page that ends again soon after asks, in a native dialog, to reload or quit.
// Xvfb, a private keyring, the sandbox server. Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts.
import { readFile } from "node:fs/promises";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, LOGIN, loginAt, loginProbes, signInFromForm, storeLastRoute } from "./support/mainWindow";
import { eventually } from "./support/waits";
import { receiptIn, showsReceipt } from "./support/receipt";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const DIALOG_TITLE = "vesk: page stopped";
// One web process for each of the three windows' pages.
const PAGES = 3;

// The main window's PiP button, and its title bar's company tile.
const mainAt = { pip: [740, 108] } as const;
const companyTile = [14, 10, 24, 20] as const;

describe.skipIf(!BINARY)("windows whose web process ends, in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let login: WindowInfo;

  const webProcesses = async (): Promise<number[]> => {
    // pgrep exits with 1 when nothing matches.
    const listed = await session
      .exec("pgrep", ["-P", String(app.pid), "-f", "WebKitWebProcess"])
      .catch((error: { code?: unknown }) => (error.code === 1 ? "" : Promise.reject(error)));
    return listed.split("\n").filter(Boolean).map(Number);
  };
  const allPages = () =>
    eventually(async () => {
      const pids = await webProcesses();
      return pids.length === PAGES ? pids : undefined;
    }, "a web process for every page", 60_000);
  // WebKit ends the whole program when a web process dies before it has reported to it, which it
  // does before starting a second thread.
  const pastStart = async (pid: number) => Number(/Threads:\s+(\d+)/.exec(await readFile(`/proc/${pid}/status`, "utf8"))?.[1]) > 1;
  const kill = async (pids: number[]) => {
    await eventually(async () => (await Promise.all(pids.map(pastStart))).every(Boolean), "the web processes past their start");
    pids.forEach((pid) => process.kill(pid, "SIGKILL"));
  };
  /** Once the killed processes are gone: the program's web processes, once there are `count`. */
  const processesAfter = (killed: number[], count: number) =>
    eventually(async () => {
      const now = await webProcesses();
      return now.length === count && now.every((pid) => !killed.includes(pid)) ? now : undefined;
    }, `${count} new web process(es)`, 60_000);
  const dialogShown = async () => (await app.visibleWindows()).find((w) => w.name === DIALOG_TITLE);
  const dialog = () => eventually(dialogShown, "the reload-or-quit dialog", 60_000);
  /** After the shown page's process `ended`: the dialog, or null once a new process loads the page again. */
  const askedOrReloaded = (ended: number) =>
    eventually(async () => {
      const asked = await dialogShown();
      if (asked) return asked;
      return (await webProcesses()).some((pid) => pid !== ended) ? null : undefined;
    }, "the dialog or a new web process", 60_000);
  const dialogGone = () => eventually(async () => (await app.visibleWindows()).every((w) => w.name !== DIALOG_TITLE), "the dialog to close");
  // Reload is the right-hand button of the dialog's bottom row, Quit the left-hand one.
  const answer = (win: WindowInfo, choice: "Reload" | "Quit") => app.click(win, Math.round(win.width * (choice === "Reload" ? 0.75 : 0.25)), win.height - 17);
  const showsForm = (win: WindowInfo) => app.waitForDark(win, [...loginProbes.signInButton], 0.3, "the sign-in form");
  // A killed page's last picture stays until a new one is drawn: typed text tells them apart.
  const emailTyped = async () => (await app.brightness(login, ...loginProbes.emailText)) < 0.9;
  const typeEmail = async () => {
    await app.click(login, ...loginAt.email);
    await app.type(ADMIN.email);
    await eventually(emailTyped, "the typed e-mail");
  };
  const formDrawnAfresh = () =>
    eventually(
      async () => !(await emailTyped()) && (await app.brightness(login, ...loginProbes.signInButton)) < 0.3,
      "an empty sign-in form drawn again",
      60_000,
    );
  /** Starts the program, types into its sign-in form and kills every page's web process: the killed ones. */
  const startTypedAndKillAll = async () => {
    app.start();
    login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await showsForm(login);
    await typeEmail();
    const first = await allPages();
    await kill(first);
    return first;
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("asks when the shown page ends again right after coming back, and Reload brings it back in a new process", async () => {
    const first = await startTypedAndKillAll();
    const [fresh] = await processesAfter(first, 1);
    await kill([fresh!]);
    const asked = await dialog();
    await app.screenshot("w01-dialog");
    expect(await webProcesses()).toEqual([]);
    await answer(asked, "Reload");
    await dialogGone();
    const [again] = await processesAfter([...first, fresh!], 1);
    await formDrawnAfresh();
    // The hidden pages come back only when their windows are shown.
    expect(await webProcesses()).toEqual([again]);
    expect(app.exitCode).toBeNull();
    await app.screenshot("w02-reloaded");
  });

  it("asks again when the page keeps ending, and Quit ends the program", async () => {
    // Soon after the last answer one end asks; later the first end loads the page again, the next asks.
    let asked: WindowInfo | null = null;
    for (let ends = 0; ends < 2 && !asked; ends++) {
      const [shown] = await webProcesses();
      await kill([shown!]);
      asked = await askedOrReloaded(shown!);
    }
    expect(asked).not.toBeNull();
    await answer(asked!, "Quit");
    await eventually(async () => app.exitCode === 0, "the program to quit");
  });

  it("loads the shown page again at once, and the hidden main and viewer pages, signed in, when their windows are shown", async () => {
    await app.quit();
    await storeLastRoute(session, "1", "/dms/main/view/2");
    const first = await startTypedAndKillAll();
    const [loginProcess] = await processesAfter(first, 1);
    await formDrawnAfresh();
    expect(await webProcesses()).toEqual([loginProcess]);
    expect(await dialogShown()).toBeUndefined();

    const main = await signInFromForm(app, login, "1");
    expect(await processesAfter(first, 2)).toContain(loginProcess);
    // Signed in: the title bar's company tile and the receipt from the company's last route.
    await eventually(async () => (await app.brightness(main, ...companyTile)) < 0.6, "the title bar");
    await eventually(() => showsReceipt(app, main, receiptIn.main), "the receipt in the main window");
    await app.screenshot("w03-main-back");

    await sandbox.clearLog();
    await app.click(main, ...mainAt.pip);
    const viewer = await eventually(async () => {
      const shown = await app.visibleWindows();
      return shown.length === 2 ? shown.find((w) => w.id !== main.id) : undefined;
    }, "the viewer window", 60_000);
    await processesAfter(first, 3);
    await eventually(() => showsReceipt(app, viewer, receiptIn.viewer), "the receipt in the viewer window");
    await app.screenshot("w04-viewer-back");
    expect((await sandbox.requests()).filter((r) => r.path.endsWith("/documents/2/raw"))).toContainEqual(
      expect.objectContaining({ authorization: true, status: 200 }),
    );
  });
});
