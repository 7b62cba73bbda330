// A workbook's sheets as plain values, one per sheet in workbook order: each cell's text with its
// number format applied, the merged areas and the column widths. Runs inside the document worker;
// no markup ever comes out, so the page draws cells as text.
import * as XLSX from "@e965/xlsx";
import { withinUnpackLimits } from "./rawLimits";

export interface CellMerge {
  row: number;
  col: number;
  rows: number;
  cols: number;
}

export interface SheetTable {
  /** Display texts row by row from the sheet's first used cell, "" for an empty cell. */
  rows: string[][];
  /** Merged areas, in the same coordinates as `rows`. */
  merges: CellMerge[];
  /** Column widths in CSS pixels, 0 where the sheet keeps the default. */
  widths: number[];
}

export interface SheetValues {
  name: string;
  /** null when the sheet could not be read. */
  table: SheetTable | null;
}

// A sheet beyond this many rows is shown cut, rather than freezing the page.
const MAX_ROWS = 5000;

const textOf = (cell: XLSX.CellObject | undefined): string => {
  if (!cell || cell.v === undefined || cell.v === null) return "";
  return cell.w ?? XLSX.utils.format_cell(cell);
};

function sheetTable(sheet: XLSX.WorkSheet): SheetTable {
  if (!sheet["!ref"]) return { rows: [], merges: [], widths: [] };
  const range = XLSX.utils.decode_range(sheet["!ref"]);
  const dense = (sheet as { "!data"?: XLSX.CellObject[][] })["!data"] ?? [];
  const rows: string[][] = [];
  for (let r = range.s.r; r <= range.e.r; r++) {
    const source = dense[r] ?? [];
    const row: string[] = [];
    for (let c = range.s.c; c <= range.e.c; c++) row.push(textOf(source[c]));
    rows.push(row);
  }
  const merges = (sheet["!merges"] ?? [])
    .filter((m) => m.s.r >= range.s.r && m.s.r <= range.e.r && m.s.c >= range.s.c && m.s.c <= range.e.c)
    .map((m) => ({ row: m.s.r - range.s.r, col: m.s.c - range.s.c, rows: Math.min(m.e.r, range.e.r) - m.s.r + 1, cols: Math.min(m.e.c, range.e.c) - m.s.c + 1 }));
  const columns = sheet["!cols"] ?? [];
  const widths: number[] = [];
  for (let c = range.s.c; c <= range.e.c; c++) widths.push(Math.round(columns[c]?.wpx ?? 0));
  return { rows, merges, widths };
}

/** Reads a workbook after the unpack limits; throws when the file is refused or unreadable. */
export function readWorkbook(bytes: Uint8Array, options: XLSX.ParsingOptions = {}): XLSX.WorkBook {
  return XLSX.read(withinUnpackLimits(bytes), { type: "array", dense: true, cellFormula: false, cellHTML: false, ...options });
}

export function workbookSheets(bytes: Uint8Array): SheetValues[] {
  const book = readWorkbook(bytes, { sheetRows: MAX_ROWS, cellStyles: true });
  return book.SheetNames.map((name) => {
    try {
      const sheet = book.Sheets[name];
      if (!sheet) throw new Error("missing sheet");
      return { name, table: sheetTable(sheet) };
    } catch {
      return { name, table: null };
    }
  });
}

export interface SheetRows {
  name: string;
  rows: string[][];
}

/** A workbook's sheets as plain string rows: blank rows left out, each cell as it is displayed. */
export function workbookRows(bytes: Uint8Array): SheetRows[] {
  const book = readWorkbook(bytes);
  return book.SheetNames.map((name) => {
    const rows = XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[name]!, { header: 1, blankrows: false, defval: "", raw: false });
    return { name, rows: rows.map((row) => row.map((cell) => String(cell ?? ""))) };
  });
}
