import * as XLSX from "xlsx";
import { buildStyledSheet, type ExportColumn, type ExportSheetLayout } from "../../../src/modules/ais/export";
import { buildStyledWorkbookBlob, buildXlsxBlob } from "../../../src/modules/ais/export/workbook";

const company = { name: "SARL Atlas", nif: "0001", nis: "0002", rc: "16/00", address: "12 Rue X", wilaya: "16 - Alger" };
const cols = (n: number): ExportColumn[] =>
  [
    { header: "Compte", width: 12, align: "left" },
    { header: "Libellé", width: 30, align: "left" },
    { header: "Solde", width: 16, align: "right", isNum: true },
  ].slice(0, n);

const layout = (n: number, extra: Partial<ExportSheetLayout> = {}): ExportSheetLayout => ({
  company,
  reportLabel: "Balance",
  columns: cols(n),
  rows: [
    { type: "section", values: ["Actif"], sectionColor: "#059669" },
    { type: "data", values: ["512", 7, 1234.5].slice(0, n) },
    { type: "blank", values: [] },
    { type: "total", values: ["TOTAL", "", 1234.5].slice(0, n) },
  ],
  ...extra,
});

async function readBack(blob: Blob) {
  return XLSX.read(new Uint8Array(await blob.arrayBuffer()), { type: "array", cellStyles: true, cellNF: true });
}

describe("buildStyledSheet", () => {
  it("merges nothing with one column", () => {
    expect(buildStyledSheet(layout(1))["!merges"]).toEqual([]);
  });

  it("merges the company, title, generated-on and every blank row across three columns", () => {
    const sheet = buildStyledSheet(layout(3));
    const merged = sheet["!merges"].map((m) => [m.s.r, m.s.c, m.e.c]);
    // company ×3, title, generated-on, header blank, the caller's blank row
    expect(merged).toEqual([0, 1, 2, 3, 4, 5, 9].map((r) => [r, 0, 2]));
    expect(sheet.A5).toMatchObject({ v: expect.stringMatching(/^Généré le \d{2}\/\d{2}\/\d{4}\s{3}—\s{3}Vesk Comptabilité$/) });
    expect(sheet.A2).toMatchObject({ v: "NIF : 0001   |   NIS : 0002   |   RC  : 16/00" });
  });

  it("merges the title across the table also when a period is given, the period on its own merged line", () => {
    const sheet = buildStyledSheet(layout(3, { period: "Au 31/12/2025" }));
    expect(sheet["!merges"].filter((m) => m.s.r === 3 || m.s.r === 4).map((m) => [m.s.r, m.s.c, m.e.c])).toEqual([
      [3, 0, 2],
      [4, 0, 2],
    ]);
    expect(sheet.A4).toMatchObject({ v: "Balance" });
    expect(sheet.A5).toMatchObject({ v: "Au 31/12/2025" });
  });

  it.each([
    [1234.5, 16],
    [999_999_999.99, 19],
    [9_999_999_999_999.99, 26],
    [-9_999_999_999_999.99, 28],
  ])("widens an amount column to hold %s in full (%s characters)", (amount, width) => {
    const sheet = buildStyledSheet(layout(3, { rows: [{ type: "data", values: ["512", "Banque", amount] }] }));
    expect(sheet["!cols"].map((c) => c.wch)).toEqual([12, 30, width]);
  });

  it("styles every cell of every row and gives amounts their number format by the rules", () => {
    const sheet = buildStyledSheet(layout(3));
    const rows = 7 + 4;
    for (let r = 1; r <= rows; r++) for (const c of ["A", "B", "C"]) expect(sheet[`${c}${r}`], `${c}${r}`).toHaveProperty("s");
    const cell = (a: string) => sheet[a] as { s: { numFmt?: string; font?: { name: string } } };
    expect(cell("C9").s.numFmt).toBe("#,##0.00"); // data amount of an isNum column
    expect(cell("C9").s.font?.name).toBe("Courier New");
    expect(cell("B9").s.numFmt).toBeUndefined(); // a number outside an isNum column
    expect(cell("B9").s.font?.name).toBe("Calibri");
    expect(cell("A11").s.numFmt).toBeUndefined(); // total row text
    expect(cell("C11").s.numFmt).toBe("#,##0.00");
    expect(sheet["!rows"].map((r) => r.hpx)).toEqual([18, 18, 18, 22, 16, 6, 20, 18, 16, 6, 20]);
    expect(sheet["!cols"]).toEqual([{ wch: 12 }, { wch: 30 }, { wch: 16 }]);
  });
});

describe("written workbooks read back", () => {
  it("keeps the styled sheet's values, merges and number formats", async () => {
    const book = await readBack(await buildStyledWorkbookBlob([layout(3), layout(3)]));
    expect(book.SheetNames).toEqual(["Rapport", "Rapport_2"]);
    const sheet = book.Sheets.Rapport!;
    expect(sheet.C9).toMatchObject({ v: 1234.5, t: "n", z: "#,##0.00" });
    expect(sheet["!merges"]).toHaveLength(7);
    expect(XLSX.utils.sheet_to_json(sheet, { header: 1 })[0]).toEqual(["SARL Atlas", "", ""]);
  });

  it("writes a plain sheet under the header rows with one empty row between", async () => {
    const book = await readBack(await buildXlsxBlob([{ "N° Compte": "512", Solde: 2296000 }], "Balance Générale", [["SARL Atlas"], ["Titre"]]));
    expect(book.SheetNames).toEqual(["Balance Générale"]);
    const rows = XLSX.utils.sheet_to_json(book.Sheets["Balance Générale"]!, { header: 1, blankrows: true, defval: null });
    expect(rows).toEqual([["SARL Atlas", null], ["Titre", null], [null, null], ["N° Compte", "Solde"], ["512", 2296000]]);
  });

  it("writes a sheet named with a slash instead of failing", async () => {
    const book = await readBack(await buildStyledWorkbookBlob([{ ...layout(1), sheetName: "A/B" }]));
    expect(book.SheetNames).toEqual(["A_B"]);
  });
});
