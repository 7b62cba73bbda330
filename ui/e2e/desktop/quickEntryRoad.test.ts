// Quick entry in the desktop program: an amount pasted with Ctrl+V from the desktop's clipboard is
// read as a typed one and saved to the centime; then the journal and quick entry in Arabic, right to
// left, kept as screenshots (a label with no letter, the headings over their columns, names cut at
// their own end). Xvfb, a private keyring, the sandbox server.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, clickUntil, mainAt, openUserMenu, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;

// Places on the main window (900 × 600) at the journal, in English (left to right) and in Arabic.
const at = { quickEntry: [684, 135], label: [646, 306], save: [779, 535], settingsGeneral: [60, 489], arabic: [810, 232] } as const;
const arabicAt = { aisTab: [795, 59], quickEntry: [201, 166], journalView: [92, 222] } as const;
const probes = {
  // The newest seeded entry's red reference in the list's first row.
  firstRef: [237, 336, 70, 10],
  // The dark "New Entry" button of the list; the form's header has a light "Cancel" there.
  newEntryButton: [530, 124, 80, 22],
  // The green "Balanced" pill at the foot of the quick form, scrolled to the bottom.
  balancePill: [775, 481, 60, 12],
  // "Français" in Settings > General; the title bar's company tile, dark at its left end until the layout mirrors.
  languageChoice: [728, 228, 40, 10],
  companyTile: [14, 10, 24, 20],
  // In Arabic: the dark "New Entry" button, and the first journal line's green debit figure.
  arabicNewEntry: [270, 160, 80, 12],
  arabicFirstDebit: [40, 318, 75, 10],
  // The chosen template's name at the top of the quick form.
  arabicTemplate: [420, 242, 160, 10],
  // The first row's label, "Achat colle", at the start (the right) of its column.
  arabicFirstLabel: [485, 316, 55, 10],
} as const;

interface StoredEntry {
  label: string;
  lines: { account_num: string; debit: number; credit: number; label: string | null }[];
}

describe.skipIf(!BINARY)("quick entry in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = ([x, y]: readonly [number, number]) => app.click(main, x, y);

  async function asAdmin(path: string, init: RequestInit = {}): Promise<unknown> {
    const answer = await sandbox.callAs(ADMIN, `/api/v1/companies/1${path}`, { ...init, headers: { "Content-Type": "application/json" } });
    expect(answer.ok, path).toBe(true);
    return answer.json();
  }

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
    // A label and a line label with no letter, for the right-to-left journal.
    const lines = [
      { account_num: "512", debit: 100, credit: 0, tier_id: null, label: "=2+2", sort_order: 0 },
      { account_num: "700", debit: 0, credit: 100, tier_id: null, label: null, sort_order: 1 },
    ];
    await asAdmin("/entries", { method: "POST", body: JSON.stringify({ date: "2026-12-02", label: "=1+1", lines, entry_source: "manual" }) });
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("opens on the journal", async () => {
    await storeLastRoute(session, "1", "/ais/entries");
    main = await signInToMainWindow(app, "1");
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the New Entry button");
  });

  it("reads 12 500,50 pasted with Ctrl+V into a quick entry amount and saves 12,500.50", async () => {
    await clickUntil(app, main, at.quickEntry, async () => (await app.brightness(main, ...probes.newEntryButton)) > 0.8, "the quick entry form");
    // The desktop's clipboard holds the amount as a French accountant writes it; xclip keeps serving it.
    await session.exec("sh", ["-c", "printf '%s' '12 500,50' | xclip -selection clipboard -i >/dev/null 2>&1"]);
    await click(at.label);
    await app.type("Achat colle");
    // Enter leaves the label for the first line's amount, its text selected.
    await app.key("Return");
    await app.key("ctrl+v");
    await app.scroll(main, 500, 400, 15);
    await eventually(async () => (await app.redness(main, [...probes.balancePill])) < -0.05, "the Balanced pill", 60_000);
    await app.screenshot("q01-pasted");
    await sandbox.clearLog();
    await click(at.save);
    const posts = await eventually(async () => {
      const found = (await sandbox.requests()).filter((r) => r.method === "POST" && r.path === "/api/v1/companies/1/entries");
      return found.length > 0 ? found : undefined;
    }, "the entry's POST");
    expect(posts.map((r) => r.status)).toEqual([201]);
    const stored = ((await asAdmin("/entries?search=Achat%20colle")) as { data: StoredEntry[] }).data;
    expect(stored.map((entry) => entry.lines.map((l) => [l.account_num, l.debit, l.credit]))).toEqual([
      [
        ["600", 12500.5, 0],
        ["4456", 2375.1, 0],
        ["401", 0, 14875.6],
      ],
    ]);
    await app.scroll(main, 500, 400, -15);
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the list after the save");
  });

  it("draws the journal and quick entry right to left in Arabic", async () => {
    await openUserMenu(app, main);
    await click(mainAt.settings);
    await clickUntil(app, main, at.settingsGeneral, async () => (await app.brightness(main, ...probes.languageChoice)) < 0.92, "Settings > General");
    await clickUntil(app, main, at.arabic, async () => (await app.brightness(main, ...probes.companyTile)) > 0.8, "the title bar mirrored");
    // The AIS tab, at the title bar's other end now, goes back to the journal.
    await sandbox.clearLog();
    await clickUntil(app, main, arabicAt.aisTab, async () => (await app.brightness(main, ...probes.arabicNewEntry)) < 0.4, "the journal in Arabic");
    await eventually(async () => (await sandbox.requests()).some((r) => r.method === "GET" && r.path === "/api/v1/companies/1/entries" && r.status === 200), "the entries");
    await eventually(async () => (await app.brightness(main, ...probes.arabicFirstLabel)) < 0.85, "the entries drawn");
    await app.screenshot("q02-cards-ar");
    await clickUntil(app, main, arabicAt.journalView, async () => (await app.redness(main, [...probes.arabicFirstDebit])) < -0.05, "the journal view");
    await app.screenshot("q03-journal-ar");
    await clickUntil(app, main, arabicAt.quickEntry, async () => (await app.brightness(main, ...probes.arabicNewEntry)) > 0.8, "quick entry in Arabic");
    await eventually(async () => (await app.brightness(main, ...probes.arabicTemplate)) < 0.85, "the quick form's template");
    // Down to the grid's third line, 401 with its third-party box.
    await app.scroll(main, 350, 400, 3);
    await eventually(async () => (await app.brightness(main, ...probes.arabicTemplate)) > 0.9, "the grid scrolled into view");
    await app.screenshot("q04-quick-ar");
  });
});
