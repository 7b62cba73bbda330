// The financial statements and their reports in the real desktop program: a view exported through
// GTK's save dialog and read back, the view in Arabic, a G50 generated, saved as PDF through the
// dialog and filed into the library. Xvfb, a private keyring, the sandbox server.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { execFile } from "node:child_process";
import { readdir } from "node:fs/promises";
import { promisify } from "node:util";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import type { Sandbox } from "./support/sandboxServer";
import { freshFolder, waitForSaveDialog } from "./support/saveDialog";
import { workbookRows } from "./support/spreadsheets";
import { eventually } from "./support/waits";

const BINARY = process.env.VESK_BINARY;

// Places on the main window (900 × 600).
const at = {
  balanceSheetTab: [369, 167],
  excel: [604, 281],
  arabic: [812, 119],
  reportLink: [707, 119],
  newReport: [809, 120],
  g50: [587, 248],
  generate: [318, 438],
  exportTab: [347, 294],
  savePdf: [308, 564],
  sendToDms: [456, 564],
} as const;
type Rect = [number, number, number, number];
const probes = {
  // The pressed "FR" of the report languages, dark once the page is drawn.
  frenchPressed: [758, 112, 22, 14] as Rect,
  // The balance sheet's red "unbalanced" pill at the start of its line (no result line by default).
  unbalancedPill: [228, 274, 140, 14] as Rect,
  // The asset table's rows, in two halves: the red depreciation figure is in one of them.
  assetsStart: [226, 380, 324, 210] as Rect,
  assetsEnd: [550, 380, 324, 210] as Rect,
  // The dark "New Report" button of the reports page.
  newReport: [770, 110, 90, 20] as Rect,
  // The dialog's orange "Générer le G50" once G50 is chosen.
  generateG50: [262, 428, 110, 20] as Rect,
  // The orange icon of the report list's first row.
  g50Listed: [220, 233, 12, 16] as Rect,
  // The viewer's G50 table: class 4's balance, green.
  g50Class4Balance: [812, 365, 60, 14] as Rect,
  // The red "Save as PDF" button of the export tab.
  savePdf: [245, 552, 125, 24] as Rect,
} as const;

const run = promisify(execFile);

describe.skipIf(!BINARY)("financial statements and reports in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;
  const click = ([x, y]: readonly [number, number]) => app.click(main, x, y);
  const redness = (rect: Rect) => app.redness(main, rect);

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("opens on the statements page, its last route, and shows the balance sheet", async () => {
    await storeLastRoute(session, "1", "/ais/statements");
    main = await signInToMainWindow(app, "1");
    await app.waitForDark(main, probes.frenchPressed, 0.3, "the statements page");
    await click(at.balanceSheetTab);
    // The as-of date is today's: every seeded entry is in, assets 2 811 750,00 against 2 576 750,00.
    await eventually(async () => (await redness(probes.unbalancedPill)) > 0.1, "the balance sheet's figures");
    await app.screenshot("st01-balance-sheet");
  });

  it("saves the balance sheet's workbook through the save dialog; SheetJS reads its totals", async () => {
    await click(at.excel);
    const dialog = await waitForSaveDialog(session);
    const name = await dialog.suggestedName();
    expect(name).toMatch(/^Bilan_\d{4}-\d{2}-\d{2}\.xlsx$/);
    const folder = await freshFolder("vesk-bilan-xlsx");
    const saved = await dialog.saveInto(folder);
    expect(await readdir(folder)).toEqual([name]);
    const { names, rows } = await workbookRows(saved);
    expect(names).toEqual(["Bilan"]);
    const total = (label: string) => rows.find((row) => row[0] === label)?.[3];
    expect([total("Total Actif"), total("Total Passif")]).toEqual([2811750, 2576750]);
    expect(rows.some((row) => String(row[0]).includes("215") && row[1] === 300000 && row[2] === 60000 && row[3] === 240000)).toBe(true);
  });

  it("draws the balance sheet right to left in the Arabic report language", async () => {
    // French: names on the left, the red depreciation among the figures on the right.
    expect(await redness(probes.assetsEnd)).toBeGreaterThan(await redness(probes.assetsStart));
    await click(at.arabic);
    await eventually(
      async () => (await redness(probes.assetsStart)) > (await redness(probes.assetsEnd)) + 0.002,
      "the figures on the left, right to left",
    );
    await app.screenshot("st02-balance-sheet-ar");
  });

  it("generates a G50 on the reports page", async () => {
    await click(at.reportLink);
    await app.waitForDark(main, probes.newReport, 0.3, "the reports page");
    await click(at.newReport);
    await app.screenshot("st03-dialog");
    await click(at.g50);
    await eventually(async () => (await redness(probes.generateG50)) > 0.25, "the G50 choice");
    // Native drop-downs, chosen from the keyboard: focus moves on from the chosen type, and a
    // closed drop-down takes the typed beginning of an option.
    await app.key("Tab");
    await app.type("2026");
    await app.key("Tab");
    await app.type("Mars");
    await app.screenshot("st04-g50-chosen");
    await click(at.generate);
    await eventually(async () => (await redness(probes.g50Listed)) > 0.08, "the G50 in the list");
    await eventually(async () => (await redness(probes.g50Class4Balance)) < -0.05, "the G50 table");
    await app.screenshot("st05-g50");
    const posted = (await sandbox.requests()).filter((r) => r.method === "POST" && r.path.endsWith("/statements"));
    expect(posted.map((r) => r.body.keys)).toEqual([["report_type", "fiscal_year", "month"]]);
  });

  it("saves the G50 as PDF through the save dialog; pdftotext reads its figures", async () => {
    await click(at.exportTab);
    await eventually(async () => (await redness(probes.savePdf)) > 0.3, "the export tab");
    await click(at.savePdf);
    const dialog = await waitForSaveDialog(session);
    expect(await dialog.suggestedName()).toBe("SARL_Atlas_Distribution_G50_2026_03.pdf");
    const folder = await freshFolder("vesk-g50-pdf");
    const saved = await dialog.saveInto(folder);
    const text = (await run("pdftotext", ["-layout", saved, "-"])).stdout.replace(/\s+/g, " ");
    expect(text).toContain("TOTAUX");
    expect(text).toMatch(/Classe 4 — Tiers 238 000,00 38 000,00 200 000,00/);
    expect(text).toMatch(/Classe 7 — Produits - 200 000,00 \(?200 000,00\)?/);
  });

  it("files the G50 into the library: the upload is in the sandbox's request log", async () => {
    await click(at.sendToDms);
    const upload = await eventually(
      async () => (await sandbox.requests()).find((r) => r.method === "POST" && r.path.endsWith("/dms/documents") && r.status === 201),
      "the report's upload",
    );
    expect(upload.authorization).toBe(true);
    expect(upload.body.fields).toEqual(["file", "title", "doc_type", "thumb_b64", "preview_full", "custom_fields"]);
    await app.screenshot("st06-sent");
  });
});
