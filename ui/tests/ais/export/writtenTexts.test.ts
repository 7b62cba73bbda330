// Every file the accounting screens write, read back: a label turned round by a bidirectional
// override is written without it, and a CSV cell cannot start a formula.
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import JSZip from "jszip";
import * as XLSX from "xlsx";
import { csvText, safeFileSegment, safeSheetName } from "../../../src/modules/ais/export";
import { buildStyledWorkbookBlob, buildXlsxBlob } from "../../../src/modules/ais/export/workbook";
import { buildReportDocx } from "../../../src/modules/ais/statements/files/reportDocx";
import { buildReportPdf } from "../../../src/modules/ais/statements/files/reportPdf";
import { buildReportXlsx } from "../../../src/modules/ais/statements/files/reportXlsx";
import { downloadFileName } from "../../../src/modules/dms/lib/downloadAddress";
import { context, g50 } from "../../statements/reportFixtures";

const TURNED = "Facture \u202Etxt.exe";
const SHOWN = "Facture txt.exe";
const CONTROLS = /[\u202a-\u202e\u2066-\u2069]/;
const dir = mkdtempSync(join(tmpdir(), "vesk-texts-"));

const workbookText = async (blob: Blob) => {
  const book = XLSX.read(new Uint8Array(await blob.arrayBuffer()), { type: "array" });
  return book.SheetNames.map((name) => XLSX.utils.sheet_to_csv(book.Sheets[name]!)).join("\n");
};
const statement = () => g50([{ cls: 4, label: TURNED, debit: 100, credit: 300 }]);

const WRITERS: [string, () => Promise<string>][] = [
  ["CSV", async () => csvText([{ Libellé: TURNED }])],
  ["plain workbook", () => buildXlsxBlob([{ Libellé: TURNED }], "Export", [[TURNED]]).then(workbookText)],
  ["styled workbook", () => buildStyledWorkbookBlob([{ reportLabel: TURNED, columns: [{ header: "Libellé", width: 20, align: "left" }], rows: [{ type: "data", values: [TURNED] }] }]).then(workbookText)],
  ["statement workbook", () => buildReportXlsx(statement(), context({ companyName: TURNED }), null).then(workbookText)],
  [
    "statement Word file",
    async () => {
      const zip = await JSZip.loadAsync(await (await buildReportDocx(statement(), context({ companyName: TURNED }))).arrayBuffer());
      return zip.file("word/document.xml")!.async("string");
    },
  ],
  [
    "statement PDF",
    async () => {
      const path = join(dir, "g50.pdf");
      writeFileSync(path, Buffer.from(await (await buildReportPdf(statement(), context({ companyName: TURNED }))).arrayBuffer()));
      return execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" }).replace(/ {2,}/g, " ");
    },
  ],
  ["file name part", async () => safeFileSegment(TURNED)],
  ["sheet name", async () => safeSheetName(TURNED, "Export")],
  ["saved document's file name", async () => downloadFileName(TURNED)],
];

describe("texts written out", () => {
  it.each(WRITERS)("the %s holds the label as it reads, without the override", async (_writer, write) => {
    const text = await write();
    expect(text).toContain(SHOWN);
    expect(text).not.toMatch(CONTROLS);
  });

  it("a CSV read back by a spreadsheet reader holds texts, never formulas or control bytes", () => {
    const rows = [
      { Compte: "411", Libellé: "    =1+1" },
      { Compte: "512", Libellé: "\u0000@SUM(A1)" },
      { Compte: "600", Libellé: "Achat\u0007 fournitures" },
    ];
    const book = XLSX.read(csvText(rows), { type: "string" });
    const sheet = book.Sheets[book.SheetNames[0]!]!;
    const cells = ["B2", "B3", "B4"].map((at) => sheet[at] as XLSX.CellObject);
    expect(cells.map((cell) => [cell.t, cell.f, cell.v])).toEqual([
      ["s", undefined, "'    =1+1"],
      ["s", undefined, "'@SUM(A1)"],
      ["s", undefined, "Achat fournitures"],
    ]);
  });
});
