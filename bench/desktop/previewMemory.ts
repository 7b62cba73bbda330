// A large document's preview in the real program: the sandbox grows a seeded document's file to
// 300 MB, the main window opens at that document's view, and the main window's web process's PSS
// is sampled until the preview shows and a while after; its peak is set against the file's size.
// Also the hidden viewer window's web process's PSS once signed in, the tree settled.
import type { DesktopDriver, WindowInfo } from "../../ui/e2e/desktop/support/desktopDriver";
import { startDesktopProgram, stopDesktopProgram, type DesktopProgram } from "../../ui/e2e/desktop/support/desktopProgram";
import { signInToMainWindow, storeLastRoute } from "../../ui/e2e/desktop/support/mainWindow";
import type { Sandbox } from "../../ui/e2e/desktop/support/sandboxServer";
import { treeOf } from "../host/idle-cpu/procStat";
import { pssByMapping, pssMib, webProcesses } from "./processMemory";

export const FILE_BYTES = 300_000_000;
export const PREVIEW_TARGET = 2.0;
export const VIEWER_TARGET_MIB = 40;

type Rect = readonly [number, number, number, number];
type Shown = (app: DesktopDriver, main: WindowInfo) => Promise<boolean>;

const darkIn = (rect: Rect, below: number): Shown => async (app, main) => (await app.pixels(main, rect)).min < below;
const meanBelow = (rect: Rect, below: number): Shown => async (app, main) => (await app.pixels(main, rect)).mean < below;
const blueIn = (rect: Rect): Shown => async (app, main) => {
  const { r, b } = await app.pixels(main, rect);
  return b > 0.75 && r < 0.3;
};

/** Seeded documents of company 1, one per preview path, and how the 900 × 600 window shows each drawn. */
export const KINDS: { name: string; id: string; shown: Shown | null }[] = [
  { name: "PDF", id: "1", shown: darkIn([245, 183, 85, 45], 0.4) },
  { name: "picture (PNG)", id: "2", shown: blueIn([330, 344, 30, 10]) },
  { name: "text (CSV)", id: "5", shown: meanBelow([230, 300, 200, 150], 0.35) },
  // Zeros after the seeded clip's end: whatever the player makes of it, the bytes are read.
  { name: "video (WebM)", id: "14", shown: null },
];

const SAMPLE_MS = 200;
const AFTER_SHOWN_MS = 4_000;
const UNSHOWN_MS = 25_000;
const SHOW_TIMEOUT_MS = 180_000;
const SETTLE_MS = 3_000;

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export interface PreviewRow {
  name: string;
  peakMib: number;
  shown: boolean;
  ms: number;
  /** The network process at the row's end: it holds a Blob's bytes while anything refers to it. */
  networkMib: number;
}

async function growFile(sandbox: Sandbox, id: string): Promise<void> {
  const grown = await fetch(`${sandbox.origin}/__sandbox/grow-file`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ company_id: "1", document_id: id, bytes: FILE_BYTES }) });
  if (!grown.ok) throw new Error(`grow-file of document ${id}: HTTP ${grown.status}`);
}

/** The PSS of `pid` once it has changed by less than 1 MiB over the settle time. */
async function settled(pid: number): Promise<number> {
  let last = pssMib(pid);
  for (let i = 0; i < 20; i++) {
    await pause(SETTLE_MS);
    const now = pssMib(pid);
    if (Math.abs(now - last) < 1) return now;
    last = now;
  }
  return last;
}

async function previewOf(world: DesktopProgram, kind: (typeof KINDS)[number]): Promise<PreviewRow> {
  const { app, session } = world;
  await app.quit();
  // Without the stored session the program signs in anew and opens at the stored route.
  for (const key of ["auth_token", "saved_login_creds"]) await session.exec("secret-tool", ["clear", "service", "vesk_app", "key", key]);
  await storeLastRoute(session, "1", `/dms/main/view/${kind.id}`);
  const started = Date.now();
  const main = await signInToMainWindow(app, "1");
  const page = webProcesses(app.pid!)[1];
  let peakMib = 0;
  let shownAt: number | null = null;
  for (;;) {
    peakMib = Math.max(peakMib, pssMib(page));
    const now = Date.now();
    if (shownAt === null && kind.shown && (await kind.shown(app, main))) shownAt = now;
    if (shownAt !== null && now - shownAt > AFTER_SHOWN_MS) break;
    if (!kind.shown && now - started > UNSHOWN_MS) break;
    if (now - started > SHOW_TIMEOUT_MS) break;
    await pause(SAMPLE_MS);
  }
  const network = treeOf(app.pid!).find((proc) => proc.name.startsWith("WebKitNetwork"));
  return { name: kind.name, peakMib, shown: shownAt !== null, ms: (shownAt ?? Date.now()) - started, networkMib: network ? pssMib(network.pid) : NaN };
}

export interface PreviewMemory {
  viewerMib: number;
  viewerMappings: Map<string, number>;
  /** The main window's web process on the library, the files grown, before any preview. */
  libraryMib: number;
  rows: PreviewRow[];
}

export async function previewMemory(binary: string, names: string[]): Promise<PreviewMemory> {
  const world = await startDesktopProgram(binary);
  try {
    const kinds = KINDS.filter((k) => names.length === 0 || names.some((n) => k.name.toLowerCase().includes(n)));
    for (const kind of kinds) await growFile(world.sandbox, kind.id);
    await storeLastRoute(world.session, "1", "/dms/main");
    await signInToMainWindow(world.app, "1");
    const pages = webProcesses(world.app.pid!);
    if (pages.length < 3) throw new Error(`the program runs ${pages.length} web processes, not its three`);
    const viewerMib = await settled(pages[2]);
    const viewerMappings = pssByMapping(pages[2]);
    const libraryMib = await settled(pages[1]);
    const rows: PreviewRow[] = [];
    for (const kind of kinds) rows.push(await previewOf(world, kind));
    return { viewerMib, viewerMappings, libraryMib, rows };
  } finally {
    await stopDesktopProgram(world);
  }
}
