// Idle CPU of the real program under a private Xvfb and keyring: each scene is brought up, left to
// settle, then every process of the program is sampled from /proc over the same window. The bare
// three-view GTK program idling on a static page is the baseline of the run.
import { availableParallelism, loadavg } from "node:os";
import { spawnGroup, sleep, stopGroup } from "../../../ui/e2e/support/processes";
import { startDesktopProgram, stopDesktopProgram, type DesktopProgram } from "../../../ui/e2e/desktop/support/desktopProgram";
import { LOGIN, loginProbes, pickCompany, signInToMainWindow, storeLastRoute } from "../../../ui/e2e/desktop/support/mainWindow";
import { findProgram, sampleTree, type ProcessShare } from "./procStat";

// Past the dashboard's fade-ins and its status dots' three pulses, and the pages' start-up work.
const SETTLE_S = Number(process.env.IDLE_SETTLE_S ?? 20);
// Four turns of the tab row badge's 8-s cycle, and one of the web processes' 30-s memory checks.
const WINDOW_S = Number(process.env.IDLE_WINDOW_S ?? 32);
const MODULE_ROUTE = process.env.IDLE_MODULE_ROUTE ?? "/ais/entries";
// Only the scenes named (login, home, module; home brings the hidden home with it), all by default.
const SCENES = new Set((process.env.IDLE_SCENES ?? "login,home,module").split(","));

// The whole tree's share of one core, at most, on a quiet machine.
const TARGETS = {
  login: 0.5,
  home: 1.5,
  homeHidden: 0.5,
  module: 1.0,
};

interface Scene {
  name: string;
  shares: ProcessShare[];
  /** Load average over the last minute as the window opened and as it closed. */
  load: [number, number];
}

const load = () => loadavg()[0];
const whole = (scene: Scene) => scene.shares[scene.shares.length - 1].percent;

async function waitFor<T>(find: () => T | undefined, what: string): Promise<T> {
  for (const end = Date.now() + 30_000; Date.now() < end; await sleep(200)) {
    const found = find();
    if (found !== undefined) return found;
  }
  throw new Error(`timed out: ${what}`);
}

async function sampleWindow(root: number, name: string): Promise<Scene> {
  await sleep(SETTLE_S * 1000);
  const before = load();
  const shares = await sampleTree(root, WINDOW_S, sleep);
  return { name, shares, load: [before, load()] };
}

async function sampleProgram(world: DesktopProgram, binary: string, name: string): Promise<Scene> {
  const root = await waitFor(() => findProgram(binary, world.session.env.DISPLAY!), "the program's process");
  return sampleWindow(root, name);
}

async function bareScene(world: DesktopProgram, bare: string): Promise<Scene> {
  const child = spawnGroup(bare, ["three"], { env: world.session.env, stdio: "ignore" });
  try {
    return await sampleWindow(child.pid!, "bare three views (baseline)");
  } finally {
    await stopGroup(child);
  }
}

const loadText = ([start, end]: [number, number]) => `${start.toFixed(1)} → ${end.toFixed(1)}`;

function print(scene: Scene) {
  for (const share of scene.shares) console.log(`| ${scene.name} | ${share.label} | ${share.percent.toFixed(1)} | ${loadText(scene.load)} |`);
}

/** The whole tree of each scene beside the bare views and its target. */
function summary(scenes: { scene: Scene; target: number }[], bare: Scene | undefined): string[] {
  const baseline = bare ? whole(bare).toFixed(1) : "not run";
  const rows = scenes.map(({ scene, target }) => {
    const measured = whole(scene);
    const verdict = measured <= target ? "met" : "NOT met";
    return `| ${scene.name} | ${measured.toFixed(1)} | ${baseline} | <= ${target} | ${verdict} |`;
  });
  return ["| scene | whole tree | bare three views | target | |", "|---|---|---|---|---|", ...rows];
}

export async function main(): Promise<number> {
  const binary = process.env.VESK_BINARY;
  if (!binary) {
    console.error("set VESK_BINARY to the vesk program (and VESK_BARE_WEBVIEW to vesk_bare_webview for the baseline)");
    return 2;
  }
  const world = await startDesktopProgram(binary);
  console.log(`\nIdle CPU, % of one core over ${WINDOW_S} s after ${SETTLE_S} s to settle, ${availableParallelism()} cores\n`);
  console.log("| scene | process | % of a core | load average |\n|---|---|---|---|");
  const scenes: { scene: Scene; target: number }[] = [];
  const measure = (scene: Scene, target: number) => {
    print(scene);
    scenes.push({ scene, target });
  };
  let bare: Scene | undefined;
  try {
    const bareBinary = process.env.VESK_BARE_WEBVIEW;
    if (bareBinary) {
      bare = await bareScene(world, bareBinary);
      print(bare);
    }

    const { app, session } = world;
    if (SCENES.has("login")) {
      app.start();
      const login = await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window");
      await app.waitForDark(login, [...loginProbes.signInButton], 0.3, "the sign-in form");
      measure(await sampleProgram(world, binary, "login window (main and viewer hidden)"), TARGETS.login);
      await app.quit();
    }

    await storeLastRoute(session, "1", SCENES.has("home") ? "/" : MODULE_ROUTE);
    const main = await signInToMainWindow(app, "1");
    if (SCENES.has("home")) {
      measure(await sampleProgram(world, binary, "home dashboard"), TARGETS.home);
      // Unmapped from outside, as a window manager hides a window: its page is no longer visible.
      await session.exec("xdotool", ["windowunmap", "--sync", main.id]);
      measure(await sampleProgram(world, binary, "home dashboard, window hidden"), TARGETS.homeHidden);
      await app.quit();

      // The sign-in above was kept: the login window opens on its company screen.
      await storeLastRoute(session, "1", MODULE_ROUTE);
      app.start();
      await pickCompany(app, await app.waitForOnlyWindow(LOGIN.width, LOGIN.height, "the login window"), "1");
    }
    if (SCENES.has("module")) measure(await sampleProgram(world, binary, `module page ${MODULE_ROUTE}`), TARGETS.module);
  } catch (error) {
    console.error(error, `\nthe screen: ${await world.app.screenshot("idle-cpu-failed")}`);
    return 1;
  } finally {
    await stopDesktopProgram(world);
  }
  console.log("\nWhole tree, % of one core:\n");
  for (const row of summary(scenes, bare)) console.log(row);
  return 0;
}
