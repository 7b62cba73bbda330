// Idle CPU of the real program under a private Xvfb and keyring: each scene is brought up, left to
// settle, then every process of the program is sampled from /proc over the same window. The bare
// three-view GTK program idling on a static page is the baseline of the run.
import { spawnGroup, sleep, stopGroup } from "../../../ui/e2e/support/processes";
import { startDesktopProgram, stopDesktopProgram, type DesktopProgram } from "../../../ui/e2e/desktop/support/desktopProgram";
import { LOGIN, loginProbes, pickCompany, signInToMainWindow, storeLastRoute } from "../../../ui/e2e/desktop/support/mainWindow";
import { findProgram, sampleTree, type ProcessShare } from "./procStat";

// Past the dashboard's fade-ins and its status dots' three pulses, and the pages' start-up work.
const SETTLE_S = Number(process.env.IDLE_SETTLE_S ?? 20);
// Four turns of the tab row badge's 8-s cycle, and one of WebKit's 30-s memory samplings per page.
const WINDOW_S = Number(process.env.IDLE_WINDOW_S ?? 32);
const MODULE_ROUTE = process.env.IDLE_MODULE_ROUTE ?? "/ais/entries";

interface Scene {
  name: string;
  shares: ProcessShare[];
}

async function waitFor<T>(find: () => T | undefined, what: string): Promise<T> {
  for (const end = Date.now() + 30_000; Date.now() < end; await sleep(200)) {
    const found = find();
    if (found !== undefined) return found;
  }
  throw new Error(`timed out: ${what}`);
}

async function sampleProgram(world: DesktopProgram, binary: string, name: string): Promise<Scene> {
  const root = await waitFor(() => findProgram(binary, world.session.env.DISPLAY!), "the program's process");
  await sleep(SETTLE_S * 1000);
  return { name, shares: await sampleTree(root, WINDOW_S, sleep) };
}

async function bareScene(world: DesktopProgram, bare: string): Promise<Scene> {
  const child = spawnGroup(bare, ["three"], { env: world.session.env, stdio: "ignore" });
  try {
    await sleep(SETTLE_S * 1000);
    return { name: "bare three views (baseline)", shares: await sampleTree(child.pid!, WINDOW_S, sleep) };
  } finally {
    await stopGroup(child);
  }
}

function print(scene: Scene) {
  for (const share of scene.shares) console.log(`| ${scene.name} | ${share.label} | ${share.percent.toFixed(1)} |`);
}

export async function main(): Promise<number> {
  const binary = process.env.VESK_BINARY;
  if (!binary) {
    console.error("set VESK_BINARY to the vesk program (and VESK_BARE_WEBVIEW to vesk_bare_webview for the baseline)");
    return 2;
  }
  const world = await startDesktopProgram(binary);
  console.log(`\nIdle CPU, % of one core over ${WINDOW_S} s after ${SETTLE_S} s to settle\n`);
  console.log("| scene | process | % of a core |\n|---|---|---|");
  try {
    const bare = process.env.VESK_BARE_WEBVIEW;
    if (bare) print(await bareScene(world, bare));

    const { app, session } = world;
    app.start();
    const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
    await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
    print(await sampleProgram(world, binary, "login window (main and viewer hidden)"));
    await app.quit();

    await storeLastRoute(session, "1", "/");
    const main = await signInToMainWindow(app, "1");
    print(await sampleProgram(world, binary, "home dashboard"));
    // Unmapped from outside, as a window manager hides a window: its page is no longer visible.
    await session.exec("xdotool", ["windowunmap", "--sync", main.id]);
    print(await sampleProgram(world, binary, "home dashboard, window hidden"));
    await app.quit();

    // The sign-in above was kept: the login window opens on its company screen.
    await storeLastRoute(session, "1", MODULE_ROUTE);
    app.start();
    await pickCompany(app, await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window"), "1");
    print(await sampleProgram(world, binary, `module page ${MODULE_ROUTE}`));
  } catch (error) {
    console.error(error, `\nthe screen: ${await world.app.screenshot("idle-cpu-failed")}`);
    return 1;
  } finally {
    await stopDesktopProgram(world);
  }
  return 0;
}
