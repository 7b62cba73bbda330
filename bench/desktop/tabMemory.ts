// The main window's web process over a day of tab switching, in the real program: its PSS after
// 50 switches among 11 tabs (library, tags, storage and accounting pages), against the same after
// 400. Each switch is a click on the next tab of the strip, waited for until the strip shows that
// tab as the active one.
import type { DesktopDriver, WindowInfo } from "../../ui/e2e/desktop/support/desktopDriver";
import { startDesktopProgram, stopDesktopProgram } from "../../ui/e2e/desktop/support/desktopProgram";
import { signInToMainWindow } from "../../ui/e2e/desktop/support/mainWindow";
import { eventually } from "../../ui/e2e/support/processes";
import { pssByMapping, pssMib, webProcesses } from "./processMemory";

const TAB_PATHS = [
  "/dms/main",
  "/dms/tags",
  "/dms/storage",
  "/ais/accounts",
  "/ais/entries",
  "/ais/ledger",
  "/ais/trialBalance",
  "/ais/statements",
  "/ais/tiers",
  "/ais/tierBalances",
  "/ais/fiscal-year",
];
const COMPANY = "1";
const EARLY = 50;
const LATE = 400;
const STEP = 50;
export const TARGET = 1.3;

// The main window widened so that the strip shows every tab: 1600 × 800, tabs of 93 px from x 47.
const WIDE = { width: 1600, height: 800 };
const tabLeft = (index: number) => Math.round(47.5 + 92.9 * index);
const TAB_Y = 59;
// The active tab's grey close mark, on the active tab alone once the pointer has left the strip.
const closeMark = (index: number) => [tabLeft(index) + 70, 53, 12, 12] as const;
const AWAY = [800, 15] as const;

export interface TabMemory {
  /** PSS of the main window's web process in MiB after each STEP switches. */
  series: { switches: number; mib: number }[];
  early: Map<string, number>;
  late: Map<string, number>;
}

function workspace() {
  const open_tabs = TAB_PATHS.map((path, index) => ({
    id: `custom-${index}`,
    path,
    pinned: false,
    group_id: null,
    custom_title: `T${index}`,
    is_custom: true,
  }));
  return { open_tabs, closed_history: [], active_path: TAB_PATHS[0], groups: [] };
}

async function switchTo(app: DesktopDriver, main: WindowInfo, index: number) {
  const active = async () => (await app.pixels(main, closeMark(index))).min < 0.8;
  await app.click(main, tabLeft(index) + 45, TAB_Y);
  await app.hover(main, ...AWAY);
  try {
    await eventually(active, `tab ${index} active`, 60_000);
  } catch (error) {
    console.error(`screen: ${await app.screenshot(`tab-${index}-not-active`)}`);
    throw error;
  }
}

export async function tabMemory(binary: string): Promise<TabMemory> {
  const world = await startDesktopProgram(binary);
  const { session, app } = world;
  try {
    const tabs = JSON.stringify(workspace());
    await session.exec("sh", ["-c", `printf '%s' '${tabs}' | secret-tool store --label=tabs_state::${COMPANY}.vesk_app service vesk_app key tabs_state::${COMPANY}`]);
    const narrow = await signInToMainWindow(app, COMPANY);
    await session.exec("xdotool", ["windowsize", "--sync", narrow.id, String(WIDE.width), String(WIDE.height)]);
    const main = { ...narrow, ...WIDE };
    const pages = webProcesses(app.pid!);
    if (pages.length < 2) throw new Error(`the program runs ${pages.length} web processes, not its three`);
    const mainPage = pages[1];
    const series: TabMemory["series"] = [];
    let early = new Map<string, number>();
    for (let done = 0; done < LATE; ) {
      // The first tab is the one open after sign-in: the round starts on the second.
      await switchTo(app, main, (done + 1) % TAB_PATHS.length);
      done++;
      if (done % STEP !== 0) continue;
      series.push({ switches: done, mib: pssMib(mainPage) });
      if (done === EARLY) early = pssByMapping(mainPage);
    }
    return { series, early, late: pssByMapping(mainPage) };
  } finally {
    await stopDesktopProgram(world);
  }
}

export const atSwitches = (memory: TabMemory, switches: number) => memory.series.find((s) => s.switches === switches)!.mib;
export const EARLY_SWITCHES = EARLY;
export const LATE_SWITCHES = LATE;
