// A spreadsheet program other than SheetJS opens the export and finds the same figures.
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { buildCompanyHeader } from "../../../src/modules/ais/export";
import { buildXlsxBlob } from "../../../src/modules/ais/export/workbook";

const run = promisify(execFile);
let dir: string;

beforeAll(async () => {
  dir = await mkdtemp(join(tmpdir(), "books-lo-"));
});
afterAll(() => rm(dir, { recursive: true, force: true }));

it("LibreOffice converts the trial-balance workbook to CSV with the company rows and the total", async () => {
  const rows = [
    { "N° Compte": "512", Libellé: "Banques, comptes courants", "Mvt Débit": 3071000, "Mvt Crédit": 775000, "Solde Débit": 2296000, "Solde Crédit": 0 },
    { "N° Compte": "TOTAL", Libellé: "", "Mvt Débit": 6257750, "Mvt Crédit": 6257750, "Solde Débit": 3636750, "Solde Crédit": 3636750 },
  ];
  const blob = await buildXlsxBlob(rows, "Balance Générale", buildCompanyHeader({ name: "SARL Atlas Distribution", nif: "000216001234567" }, "Balance Générale"));
  const file = join(dir, "BalanceGenerale.xlsx");
  await writeFile(file, new Uint8Array(await blob.arrayBuffer()));
  await run("soffice", [`-env:UserInstallation=file://${join(dir, "profile")}`, "--headless", "--convert-to", "csv", "--outdir", dir, file], { timeout: 120_000 });
  const csv = await readFile(join(dir, "BalanceGenerale.csv"), "utf8");
  const lines = csv.trim().split(/\r?\n/);
  expect(lines[0]).toBe("SARL Atlas Distribution,,,,,");
  expect(lines[1]).toBe("NIF : 000216001234567,,,,,");
  expect(lines).toContain('512,"Banques, comptes courants",3071000,775000,2296000,0');
  expect(lines.at(-1)).toBe("TOTAL,,6257750,6257750,3636750,3636750");
}, 150_000);
