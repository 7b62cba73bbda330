// A locked keyring in the real desktop program: the collection is locked over the Secret Service
// while the program runs, and its unlock prompt opens on the test display, where it is dismissed
// or answered like a user would. One thing the user does asks at most once, and so does a start.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts lockedKeyring
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, LOGIN, loginAt, loginProbes, mainAt, mainWindowAlone, openUserMenu, pickCompany, signInFromForm, signOutFromMenu } from "./support/mainWindow";
import type { ChildProcess } from "node:child_process";
import { createInterface } from "node:readline";
import { spawnGroup, stopGroup } from "../support/processes";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;
const COLLECTION = "/org/freedesktop/secrets/collection/login";

// The main window's AIS tab, from its top-left corner.
const aisTab = [86, 59] as const;
// The error toast sits bottom-centre; a second one would stack right above it.
const toastSlots = { first: [260, 540, 380, 36], second: [260, 492, 380, 36] } as const;
// Left of "or continue with" under the sign-in button: a bare rule, where the form tells that a
// sign-out left its token behind.
const noticeLine = [24, 322, 100, 14] as const;
// Under the company screen's Continue: bare, or the line saying the sign-in is not remembered.
const notRememberedLine = [24, 368, 400, 28] as const;
// The main window's user menu, open: its language buttons and the company switch.
const userMenuAt = { english: [47, 181], french: [107, 181] } as const;

describe.skipIf(!BINARY)("a locked keyring in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;

  const secretService = (method: string, argument: string) =>
    session.exec("gdbus", [
      "call", "--session", "--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
      "--method", `org.freedesktop.Secret.Service.${method}`, argument,
    ]);
  const isLocked = async () =>
    (await session.exec("gdbus", ["introspect", "--session", "--dest", "org.freedesktop.secrets", "--object-path", COLLECTION, "--only-properties"])).includes("Locked = true");
  // Whether the keyring holds an entry, asked without its secret, so a locked keyring prompts nothing.
  // (secret-tool tells a locked item's attributes on its error stream.)
  const holds = async (key: string) =>
    (await session.exec("sh", ["-c", `secret-tool search --all service vesk_app key ${key} 2>&1; true`])).includes(`attribute.key = ${key}`);
  // Every entry of the program with its times, read like `holds`: equal while nothing was written.
  const entries = async () =>
    (await session.exec("sh", ["-c", "secret-tool search --all service vesk_app 2>&1; true"]))
      .split("\n")
      .filter((line) => !line.startsWith("secret-tool:"))
      .join("\n");

  // The keyring's unlock prompt: a visible window of the keyring's prompter process.
  const isPrompter = async (win: WindowInfo) =>
    (await session.exec("sh", ["-c", `cat /proc/$(xdotool getwindowpid ${win.id})/comm 2>/dev/null; true`])).trim() === "gcr-prompter";
  const prompt = async () => {
    for (const win of await app.visibleWindows()) if (await isPrompter(win)) return win;
    return undefined;
  };
  const dismissPrompt = async () => {
    const shown = await prompt();
    if (shown) await session.exec("xdotool", ["windowfocus", "--sync", shown.id, "key", "Escape"]).catch(() => undefined);
    return shown;
  };
  // Every prompt the keyring shows is one call of its prompt object's Prompt method, which a
  // monitor on the bus counts: a dialog's window may come back under the same id.
  let monitor: ChildProcess | undefined;
  let promptCalls = 0;
  const watchPrompts = async () => {
    monitor = spawnGroup("dbus-monitor", ["--session", "type='method_call',interface='org.freedesktop.Secret.Prompt',member='Prompt'"], {
      env: session.env,
      stdio: ["ignore", "pipe", "ignore"],
    });
    const lines = createInterface({ input: monitor.stdout! });
    // The monitor has taken its place on the bus once it has lost its own name.
    await new Promise<void>((ready) => {
      lines.on("line", (line) => {
        if (line.endsWith("member=NameLost")) ready();
        if (line.endsWith("member=Prompt")) promptCalls += 1;
      });
    });
  };
  // Dismisses every prompt until `done` holds and no prompt has shown for a few looks in a row;
  // answers how many prompts were shown since the count `since` was taken.
  const dismissPromptsUntil = async <T>(since: number, done: () => Promise<T | undefined>, what: string) => {
    let quiet = 0;
    const reached = await eventually(async () => {
      const dismissed = await dismissPrompt();
      quiet = dismissed ? 0 : quiet + 1;
      return quiet >= 3 ? done() : undefined;
    }, what, 60_000);
    return { reached, prompts: promptCalls - since };
  };
  // Types the throwaway keyring's password (scripts/with-keyring) into an unlock prompt.
  const answerPrompt = async (shown: WindowInfo) => {
    await session.exec("xdotool", ["windowfocus", "--sync", shown.id]);
    await session.exec("xdotool", ["type", "--delay", "40", "vesk-test"]);
    await session.exec("xdotool", ["key", "Return"]);
    await eventually(async () => !(await isLocked()), "the keyring unlocked by the prompt");
  };
  // Unlocks the keyring as a user would on their desktop, with no program of ours running: another
  // keyring client asks for it (its prompt lives as long as the client waits on it).
  const unlockKeyring = async () => {
    const asking = session.exec("secret-tool", ["search", "--unlock", "service", "vesk_app"]);
    await answerPrompt(await eventually(prompt, "the keyring's unlock prompt"));
    await asking;
  };
  const loginAlone = async () => {
    const shown = await app.visibleWindows();
    return shown.length === 1 && shown[0]!.width === LOGIN.width && shown[0]!.height === LOGIN.height ? shown[0] : undefined;
  };
  // The window shows before the start's session check ends; its form, only after.
  const signInForm = async () => {
    const login = await loginAlone();
    return login && (await app.brightness(login, ...loginProbes.signInButton)) < 0.3 ? login : undefined;
  };
  const redness = (win: WindowInfo, rect: readonly [number, number, number, number]) => app.redness(win, [...rect]);
  const click = (win: WindowInfo, [x, y]: readonly [number, number]) => app.click(win, x, y);

  // Keys only, so the password cannot overtake the e-mail on a busy machine.
  const typeLogin = async (login: WindowInfo) => {
    await click(login, loginAt.email);
    await app.type(ADMIN.email);
    await app.key("Tab");
    await app.type(ADMIN.password);
  };
  const signIn = async () => {
    app.start();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
    await typeLogin(login);
    await app.key("Return");
    return pickCompany(app, login, "2");
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    // The bus starts the prompter; it must open on this display, as on a user's desktop.
    await session.exec("dbus-update-activation-environment", [`DISPLAY=${session.env.DISPLAY}`, `XAUTHORITY=${session.env.XAUTHORITY ?? ""}`]);
    await watchPrompts();
  });

  // No prompt is left holding the pointer and keys after a case: a failed one is dismissed too.
  const noPromptLeft = () => dismissPromptsUntil(promptCalls, async () => true, "no unlock prompt left").catch(() => undefined);
  beforeEach(({ task, onTestFailed }) =>
    onTestFailed(async () => {
      await app.screenshot(`failed-${task.name.slice(0, 24)}`);
      await noPromptLeft();
    }),
  );

  afterAll(async () => {
    if (app) await noPromptLeft();
    if (monitor) await stopGroup(monitor);
    await stopDesktopProgram({ app, sandbox, session });
  });

  it("keeps the windows answering while a preference write waits on the unlock prompt, then says once that it could not save", async () => {
    const main = await signIn();
    await secretService("Lock", `['${COLLECTION}']`);
    expect(await isLocked()).toBe(true);

    // Opening Settings stores the company's last route: the keyring asks to be unlocked.
    const beforeSettings = promptCalls;
    await openUserMenu(app, main);
    await click(main, mainAt.settings);
    const shown = await eventually(prompt, "the keyring's unlock prompt");
    // Out of the main window's way, as a user would drag it.
    await session.exec("xdotool", ["windowmove", shown.id, "1000", "700"]);
    await app.screenshot("locked-01-prompt");

    // The prompt holds the pointer and keys, as on a user's desktop; the main window still
    // follows a resize and its page draws the new area, so its GTK loop runs.
    const newArea = [910, 300, 80, 40] as const;
    expect(await app.brightness(main, ...newArea)).toBeLessThan(0.1);
    await session.exec("xdotool", ["windowsize", main.id, "1000", "600"]);
    await eventually(async () => (await app.brightness(main, ...newArea)) > 0.8, "the main window drawn wider while the prompt waits");
    expect(await prompt()).toBeDefined();
    await app.screenshot("locked-02-resized-under-prompt");
    await session.exec("xdotool", ["windowsize", main.id, "900", "600"]);

    // Every prompt dismissed: each write fails, and the page says so once. The notice fades after
    // a few seconds, so the screen is watched the whole time, until no write is left asking.
    let shownTimes = 0;
    let showing = false;
    let stacked = false;
    let quiet = 0;
    await eventually(async () => {
      const dismissed = await dismissPrompt();
      const red = (await redness(main, toastSlots.first)) > 0.02;
      if (red && !showing) {
        shownTimes += 1;
        await app.screenshot(`locked-03-notice-${shownTimes}`);
      }
      showing = red;
      if ((await redness(main, toastSlots.second)) > 0.02) stacked = true;
      quiet = dismissed || (await prompt()) ? 0 : quiet + 1;
      return shownTimes > 0 && quiet >= 3;
    }, "the keyring notice, and no prompt left", 90_000);
    expect(shownTimes).toBe(1);
    expect(stacked).toBe(false);
    // One prompt for opening Settings: once refused, the writes stay in memory without asking.
    expect(promptCalls - beforeSettings).toBe(1);
  }, 240_000);

  it("signs out with the keyring locked: the form says the token stays until the next start, and that start asks for a sign-in", async () => {
    const main = await mainWindowAlone(app);
    expect(await isLocked()).toBe(true);
    expect(await holds("auth_token")).toBe(true);
    // A tab click after the refusal asks nothing; the sign-out, the user's own, asks once.
    const beforeClick = promptCalls;
    await click(main, aisTab);
    await signOutFromMenu(app, main);
    const signedOut = await dismissPromptsUntil(beforeClick, signInForm, "the sign-in form after the sign-out");
    expect(signedOut.prompts).toBe(1);
    const login = signedOut.reached;
    await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
    await app.screenshot("locked-04-signed-out");
    // A locked collection keeps its items: the form says so, in place of its bare rule.
    await eventually(async () => (await app.brightness(login, ...noticeLine)) < 0.95, "the keyring notice on the form");
    expect(await isLocked()).toBe(true);
    expect(await holds("auth_token")).toBe(true);

    await app.quit();
    await sandbox.clearLog();
    const beforeStart = promptCalls;
    app.start();
    // The start finishes the sign-out: it asks once to remove the token, and no more.
    const start = await dismissPromptsUntil(beforeStart, signInForm, "the sign-in form after the restart");
    expect(start.prompts).toBe(1);
    const restarted = start.reached;
    await app.waitForDark(restarted, [...loginProbes.signInButton], 0.3, "the sign-in form, not the company screen");
    expect(await app.brightness(restarted, ...loginProbes.avatar)).toBeGreaterThan(0.3);
    expect((await sandbox.requests()).filter((r) => r.path === "/api/v1/auth/me")).toEqual([]);
  }, 180_000);

  it("signs in after the refused start: the sign-in asks once more and stores the session once answered; a start on the locked keyring then asks once", async () => {
    const login = await loginAlone();
    expect(login).toBeDefined();
    await typeLogin(login!);
    const beforeSignIn = promptCalls;
    await app.key("Return");
    const asked = await eventually(prompt, "the sign-in's unlock prompt");
    await app.screenshot("locked-05-sign-in-prompt");
    await answerPrompt(asked);
    await pickCompany(app, login!, "2");
    expect(await holds("auth_token")).toBe(true);
    expect(await prompt()).toBeUndefined();
    // The bus monitor may tell of the call after the prompt has shown.
    await eventually(async () => promptCalls > beforeSignIn, "the sign-in's Prompt call on the bus");
    expect(promptCalls - beforeSignIn).toBe(1);

    await app.quit();
    await secretService("Lock", `['${COLLECTION}']`);
    expect(await isLocked()).toBe(true);
    await sandbox.clearLog();
    const beforeStart = promptCalls;
    app.start();
    const start = await dismissPromptsUntil(beforeStart, signInForm, "the sign-in form after a start on the locked keyring");
    expect(start.prompts).toBe(1);
    await app.waitForDark(start.reached, [...loginProbes.signInButton], 0.3, "the sign-in form");
    await app.screenshot("locked-06-locked-start");
    expect((await sandbox.requests()).filter((r) => r.path === "/api/v1/auth/me")).toEqual([]);
    expect(await holds("auth_token")).toBe(true);
  }, 180_000);

  it("signs in with the keyring locked and its prompt cancelled: the session lasts for the run, the company screen says it is not remembered, signing out of it leaves the keyring as it was", async () => {
    const login = await loginAlone();
    expect(login).toBeDefined();
    expect(await isLocked()).toBe(true);
    const before = await entries();
    expect(before).toContain("attribute.key = auth_token");
    await typeLogin(login!);
    await sandbox.clearLog();
    const beforeSignIn = promptCalls;
    await app.key("Return");
    // The sign-in asks once; cancelled, it goes on to the companies with the session in memory.
    const companyScreen = async () => ((await app.brightness(login!, ...loginProbes.avatar)) < 0.3 ? login : undefined);
    const signedIn = await dismissPromptsUntil(beforeSignIn, companyScreen, "the company screen after the cancelled prompt");
    expect(signedIn.prompts).toBe(1);
    await eventually(async () => (await app.brightness(login!, ...notRememberedLine)) < 0.95, "the notice that the sign-in is not remembered");
    await app.screenshot("locked-07-not-remembered");
    const englishNotice = await app.pixels(login!, notRememberedLine);

    const main = await pickCompany(app, login!, "2");
    // The AIS pages' requests carry the session held in memory.
    await click(main, aisTab);
    await eventually(
      async () => (await sandbox.requests()).some((r) => r.path.startsWith("/api/v1/companies/") && r.authorization && r.status === 200),
      "a company request signed with the session",
    );
    await app.screenshot("locked-08-main-in-memory");
    expect((await sandbox.requests()).filter((r) => r.authorization && r.status === 401)).toEqual([]);
    expect(await isLocked()).toBe(true);
    expect(await entries()).toBe(before);
    expect(promptCalls - beforeSignIn).toBe(1);

    // The main window turns French; the company screen, shown again for a company switch, gives
    // its notice in French. Then back to English for the rest of the file.
    await openUserMenu(app, main);
    await click(main, userMenuAt.french);
    await click(main, mainAt.switchCompany);
    const switched = await eventually(async () => {
      const shown = await loginAlone();
      return shown && (await app.brightness(shown, ...loginProbes.avatar)) < 0.3 ? shown : undefined;
    }, "the company screen for a company switch");
    await eventually(
      async () => Math.abs((await app.pixels(switched, notRememberedLine)).mean - englishNotice.mean) > 0.002,
      "the notice in French",
    );
    await app.screenshot("locked-08b-notice-in-french");
    const back = await pickCompany(app, switched, "2");
    await openUserMenu(app, back);
    await click(back, userMenuAt.english);
    await click(back, mainAt.userMenu);

    // Signing out of it asks once, to take the older token out of the keyring; dismissed, the form
    // says that token stays until the next start, and the keyring is as it was.
    const beforeSignOut = promptCalls;
    await signOutFromMenu(app, back);
    const signedOut = await dismissPromptsUntil(beforeSignOut, signInForm, "the sign-in form after signing out of the session in memory");
    expect(signedOut.prompts).toBe(1);
    await eventually(async () => (await app.brightness(signedOut.reached, ...noticeLine)) < 0.95, "the keyring notice on the form");
    await app.screenshot("locked-09-signed-out-of-memory");
    expect(await entries()).toBe(before);

    // Nothing of it is remembered: the next start, its prompt dismissed, asks for a sign-in.
    await app.quit();
    const beforeStart = promptCalls;
    app.start();
    const start = await dismissPromptsUntil(beforeStart, signInForm, "the sign-in form at the start after the session in memory");
    expect(start.prompts).toBe(1);
    await app.waitForDark(start.reached, [...loginProbes.signInButton], 0.3, "the sign-in form");
    expect(await app.brightness(start.reached, ...loginProbes.avatar)).toBeGreaterThan(0.3);
    expect(await entries()).toBe(before);
  }, 180_000);

  it("signs out with the keyring locked and the program killed while the unlock prompt waits: the next start, the keyring unlocked, asks for a sign-in", async () => {
    // A remembered session: signed in with the keyring unlocked.
    await app.quit();
    await unlockKeyring();
    app.start();
    const main = await signInFromForm(app, await eventually(signInForm, "the sign-in form", 60_000), "2");
    expect(await holds("auth_token")).toBe(true);

    await secretService("Lock", `['${COLLECTION}']`);
    expect(await isLocked()).toBe(true);
    await signOutFromMenu(app, main);
    await eventually(prompt, "the sign-out's unlock prompt");
    await app.screenshot("locked-10-sign-out-prompt");
    await app.kill();
    // The prompt may outlive the program that caused it; the user then unlocks the keyring.
    await noPromptLeft();
    expect(await holds("auth_token")).toBe(true);
    await unlockKeyring();

    await sandbox.clearLog();
    const beforeStart = promptCalls;
    app.start();
    const start = await dismissPromptsUntil(beforeStart, signInForm, "the sign-in form at the start after the killed sign-out");
    expect(start.prompts).toBe(0);
    await app.waitForDark(start.reached, [...loginProbes.signInButton], 0.3, "the sign-in form, not the company screen");
    expect(await app.brightness(start.reached, ...loginProbes.avatar)).toBeGreaterThan(0.3);
    await app.screenshot("locked-11-after-killed-sign-out");
    expect((await sandbox.requests()).filter((r) => r.path === "/api/v1/auth/me")).toEqual([]);
    // The start finished the sign-out: the keyring no longer holds the session.
    expect(await holds("auth_token")).toBe(false);
  }, 240_000);
});
