// A journal entry typed with the keyboard alone in the desktop program, then the entries page
// exported through the program's save dialog: Xvfb, a private keyring, the sandbox server; the
// saved workbook read back with SheetJS and headless LibreOffice.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { readdir } from "node:fs/promises";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { ADMIN, signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { freshFolder, waitForSaveDialog } from "./support/saveDialog";
import { libreOfficeCsvRows, workbookRows } from "./support/spreadsheets";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;

// Places on the main window (900 × 600) at the journal.
const at = { newEntry: [568, 135], label: [647, 233], saveEntry: [779, 566], export: [244, 239], excel: [400, 287] } as const;
const probes = {
  // The newest seeded entry's red reference: in the first row, then in the second below the new entry.
  firstRef: [237, 336, 70, 10],
  secondRef: [237, 375, 70, 10],
  // "CSV (.csv)" in the export menu (the button's tooltip may hide the first item's text; the
  // item is clicked to the right of it).
  csvItem: [239, 311, 55, 12],
  // The dark "New Entry" button of the list; the form's header has a light "Cancel" there.
  newEntryButton: [530, 124, 80, 22],
  // The balance pill: grey "Unbalanced", green "Balanced".
  balancePill: [762, 506, 76, 18],
} as const;

interface StoredEntry {
  label: string;
  lines: { account_num: string; debit: number; credit: number }[];
}

describe.skipIf(!BINARY)("a keyboard-only journal entry in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = ([x, y]: readonly [number, number]) => app.click(main, x, y);
  const listShows = (ref: readonly [number, number, number, number], what: string) =>
    eventually(async () => (await app.redness(main, [...ref])) > 0.1, what, 60_000);

  async function storedEntries(search: string): Promise<StoredEntry[]> {
    const answer = await sandbox.callAs(ADMIN, `/api/v1/companies/1/entries?search=${encodeURIComponent(search)}`);
    return ((await answer.json()) as { data: StoredEntry[] }).data;
  }

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("opens on the journal, its last route", async () => {
    await storeLastRoute(session, "1", "/ais/entries");
    main = await signInToMainWindow(app, "1");
    await listShows(probes.firstRef, "the entry list");
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the New Entry button");
  });

  it("takes an entry typed with the keyboard alone and posts it once", async () => {
    await click(at.newEntry);
    await eventually(async () => (await app.brightness(main, ...probes.newEntryButton)) > 0.8, "the entry form", 60_000);
    await click(at.label);
    await app.type("Timbres fiscaux");
    await app.key("Return");
    await app.type("626");
    await app.key("Return", "Return", "Return");
    await app.type("100,5");
    await app.key("Return", "Return");
    await app.type("c530");
    await app.key("Return", "Return", "Return");
    await app.type("100.50");
    await eventually(async () => (await app.redness(main, [...probes.balancePill])) < -0.05, "the Balanced pill", 60_000);
    await app.screenshot("j01-grid");
    await sandbox.clearLog();
    await click(at.saveEntry);
    await app.waitForDark(main, [...probes.newEntryButton], 0.4, "the list after the save");
    await listShows(probes.secondRef, "the new entry on top of the list");
    await app.screenshot("j02-list");

    const posts = await eventually(async () => {
      const found = (await sandbox.requests()).filter((r) => r.method === "POST" && r.path === "/api/v1/companies/1/entries");
      return found.length > 0 ? found : undefined;
    }, "the entry's POST");
    expect(posts.map((r) => r.status)).toEqual([201]);
    const stored = await storedEntries("Timbres");
    expect(stored.map((entry) => entry.lines.map((l) => [l.account_num, l.debit, l.credit]))).toEqual([
      [
        ["626", 100.5, 0],
        ["530", 0, 100.5],
      ],
    ]);
  });

  it("exports the page as a workbook through the save dialog; SheetJS and LibreOffice read the new entry", async () => {
    await click(at.export);
    await app.waitForDark(main, [...probes.csvItem], 0.9, "the export menu");
    await click(at.excel);
    const dialog = await waitForSaveDialog(session);
    const name = await dialog.suggestedName();
    expect(name).toMatch(/^Ecritures_\d{4}-\d{2}-\d{2}\.xlsx$/);
    const folder = await freshFolder("vesk-journal-xlsx");
    const saved = await dialog.saveInto(folder);
    expect(await readdir(folder)).toEqual([name]);

    const { rows } = await workbookRows(saved, "Écritures");
    const entry = rows.findIndex((row) => row[3] === "Timbres fiscaux");
    expect(rows[entry]?.slice(5, 7)).toEqual([100.5, 100.5]);
    expect(rows.slice(entry + 1, entry + 3).map((row) => [row[4], row[5], row[6]])).toEqual([
      ["626", 100.5, 0],
      ["530", 0, 100.5],
    ]);

    const converted = await libreOfficeCsvRows(saved);
    const convertedEntry = converted.findIndex((row) => row[3] === "Timbres fiscaux");
    expect(convertedEntry).toBe(entry);
    expect(converted.slice(entry, entry + 3).map((row) => [row[4], Number(row[5]), Number(row[6])])).toEqual([
      ["", 100.5, 100.5],
      ["626", 100.5, 0],
      ["530", 0, 100.5],
    ]);
  });
});
