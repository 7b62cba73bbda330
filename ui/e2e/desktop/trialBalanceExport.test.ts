// The trial balance exported through the desktop program's own save dialog: Xvfb, a private
// keyring, the sandbox server; the saved files read back with SheetJS and headless LibreOffice.
// Run: VESK_BINARY=/path/to/vesk npx vitest run -c e2e/desktop/vitest.config.ts; skipped without it.
import { execFile } from "node:child_process";
import { readdir, readFile } from "node:fs/promises";
import { dirname } from "node:path";
import { promisify } from "node:util";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { DesktopDriver, WindowInfo } from "./support/desktopDriver";
import type { DesktopSession } from "./support/desktopSession";
import { startDesktopProgram, stopDesktopProgram } from "./support/desktopProgram";
import { signInToMainWindow, storeLastRoute } from "./support/mainWindow";
import { freshFolder, waitForSaveDialog } from "./support/saveDialog";
import { libreOfficeCsvRows, workbookRows } from "./support/spreadsheets";
import { eventually } from "./support/waits";
import type { Sandbox } from "./support/sandboxServer";

const BINARY = process.env.VESK_BINARY;

// Places on the main window (900 × 600) at the trial balance.
const at = { export: [830, 103], excel: [790, 137], csv: [790, 163] } as const;
const probes = {
  // Capital's credit balance, drawn red once the figures are in.
  capitalCredit: [785, 160, 95, 14],
  // The menu's green workbook icon.
  excelIcon: [748, 131, 12, 12],
} as const;

describe.skipIf(!BINARY)("trial balance exports in the desktop program", () => {
  let session: DesktopSession;
  let sandbox: Sandbox;
  let app: DesktopDriver;
  let main: WindowInfo;

  const exportAs = async (choice: "excel" | "csv") => {
    await app.click(main, ...at.export);
    await eventually(async () => (await app.redness(main, [...probes.excelIcon])) < -0.08, "the export menu");
    const [x, y] = at[choice];
    await app.click(main, x, y);
    return waitForSaveDialog(session);
  };

  beforeAll(async () => {
    ({ session, sandbox, app } = await startDesktopProgram(BINARY!));
  });

  afterAll(() => stopDesktopProgram({ app, sandbox, session }));

  it("opens on the trial balance, its last route", async () => {
    await storeLastRoute(session, "1", "/ais/trialBalance");
    main = await signInToMainWindow(app, "1");
    await eventually(async () => (await app.redness(main, [...probes.capitalCredit])) > 0.1, "the trial balance's figures", 60_000);
    await app.screenshot("tb01-trial-balance");
  });

  it("saves the workbook into a fresh folder under its suggested name; SheetJS and LibreOffice read the same figures", async () => {
    const dialog = await exportAs("excel");
    const name = await dialog.suggestedName();
    expect(name).toMatch(/^BalanceGenerale_\d{4}-\d{2}-\d{2}\.xlsx$/);
    await app.screenshot("tb02-save-dialog");
    const folder = await freshFolder("vesk-tb-xlsx");
    const saved = await dialog.saveInto(folder);
    expect(await readdir(folder)).toEqual([name]);

    const { names, rows } = await workbookRows(saved);
    expect(names).toEqual(["Balance Générale"]);
    expect(rows.slice(0, 3).map((row) => row[0])).toEqual(["SARL Atlas Distribution", "NIF : 000216001234567", "NIS : 000216010012345"]);
    expect(rows.at(-1)).toEqual(["TOTAL", "", 6257750, 6257750, 3636750, 3636750]);

    const converted = await libreOfficeCsvRows(saved);
    expect(converted.slice(0, 3).map((row) => row[0])).toEqual(["SARL Atlas Distribution", "NIF : 000216001234567", "NIS : 000216010012345"]);
    const total = converted.find((row) => row[0] === "TOTAL")!;
    expect(total.slice(2, 6).map((cell) => Number(String(cell).replace(/[^\d.-]/g, "")))).toEqual([6257750, 6257750, 3636750, 3636750]);
    expect(converted.some((row) => row[0] === "512" && Number(String(row[4]).replace(/[^\d.-]/g, "")) === 2296000)).toBe(true);
  });

  it("saves the CSV the same way, starting with the byte-order mark", async () => {
    const dialog = await exportAs("csv");
    const name = await dialog.suggestedName();
    expect(name).toMatch(/^BalanceGenerale_\d{4}-\d{2}-\d{2}\.csv$/);
    const folder = await freshFolder("vesk-tb-csv");
    const bytes = await readFile(await dialog.saveInto(folder));
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const lines = bytes.toString("utf8").slice(1).split("\n");
    expect(lines[0]).toBe("N° Compte,Libellé,Mvt Débit,Mvt Crédit,Solde Débit,Solde Crédit");
    expect(lines.at(-1)).toBe("TOTAL,,6257750,6257750,3636750,3636750");
  });

  it("writes nothing for an export cancelled with Escape, and the page still exports", async () => {
    const cancelled = await exportAs("excel");
    const name = await cancelled.suggestedName();
    await cancelled.cancel();
    await app.screenshot("tb03-cancelled");

    const folder = await freshFolder("vesk-tb-again");
    const saved = await (await exportAs("excel")).saveInto(folder);
    expect((await workbookRows(saved)).rows.at(-1)).toEqual(["TOTAL", "", 6257750, 6257750, 3636750, 3636750]);
    // The later export has landed, so the cancelled one had its chance to write: neither the
    // dialog's starting folder (the program's working folder) nor the desktop's home and data holds it.
    const found = await promisify(execFile)("find", [dirname(session.env.HOME!), "-name", `${name}*`]);
    expect(found.stdout).toBe("");
    expect((await readdir(process.cwd())).filter((file) => file.startsWith(name))).toEqual([]);
  });
});
