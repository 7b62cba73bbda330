// One styled report sheet as a SheetJS sheet object: company header, title, columns, rows.
import { withoutBidiControls } from "../../../kit/bidiControls";
import { generatedOnDate } from "./dates";
import { ROW_HEIGHT, cellStyle, type CellStyle } from "./sheetStyles";
import type { CellValue, ExportRow, ExportSheetLayout } from "./types";

export interface SheetCell {
  v: string | number | boolean;
  t: "s" | "n" | "b";
  s: CellStyle;
}

export interface StyledSheet {
  [address: string]: unknown;
  "!ref": string;
  "!cols": { wch: number }[];
  "!rows": { hpx: number }[];
  "!merges": { s: { r: number; c: number }; e: { r: number; c: number } }[];
}

const MERGED = new Set(["company", "title", "period", "blank"]);

export function columnName(index: number): string {
  let name = "";
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
  return name;
}

function headerRows(layout: ExportSheetLayout): ExportRow[] {
  const c = layout.company ?? {};
  const has = (v: string | null | undefined): v is string => typeof v === "string" && v !== "";
  const rows: ExportRow[] = [];
  if (has(c.name)) rows.push({ type: "company", values: [c.name] });
  const ids = [
    has(c.nif) ? `NIF : ${c.nif}` : null,
    has(c.nis) ? `NIS : ${c.nis}` : null,
    has(c.rc) ? `RC  : ${c.rc}` : null,
  ].filter(has);
  if (ids.length) rows.push({ type: "company", values: [ids.join("   |   ")] });
  const place = [c.address, c.wilaya].filter(has);
  if (place.length) rows.push({ type: "company", values: [place.join(", ")] });
  // The title spans the table's width; the period gets a line of its own rather than the title's second cell.
  rows.push({ type: "title", values: [layout.reportLabel] });
  if (has(layout.period)) rows.push({ type: "period", values: [layout.period] });
  rows.push({ type: "period", values: [`Généré le ${generatedOnDate()}   —   Vesk Comptabilité`] });
  rows.push({ type: "blank", values: [] });
  rows.push({ type: "colHead", values: layout.columns.map((col) => col.header) });
  return rows;
}

function cellOf(value: CellValue, style: CellStyle): SheetCell {
  if (typeof value === "number") return { v: value, t: "n", s: style };
  if (typeof value === "boolean") return { v: value, t: "b", s: style };
  return { v: withoutBidiControls(value ?? ""), t: "s", s: style };
}

/** Characters of an amount as "#,##0.00" writes it: "-9,999,999,999,999.99" for 13 digits and the cents. */
function amountChars(value: number): number {
  const digits = Math.trunc(Math.abs(value)).toString().length;
  return (value < 0 ? 1 : 0) + digits + Math.floor((digits - 1) / 3) + 3;
}

// Amounts are drawn in Courier New, wider than the sheet's default font the width counts in.
const MONO_WIDTH = 1.2;

/** A column's width: as asked, widened so no amount in it is shown as "####". */
function columnWidth(layout: ExportSheetLayout, index: number): number {
  const column = layout.columns[index]!;
  if (!column.isNum) return column.width;
  let widest = 0;
  for (const row of layout.rows) {
    const value = row.values[index];
    if (typeof value === "number" && Number.isFinite(value)) widest = Math.max(widest, amountChars(value));
  }
  return Math.max(column.width, Math.ceil(widest * MONO_WIDTH) + 2);
}

export function buildStyledSheet(layout: ExportSheetLayout): StyledSheet {
  const n = Math.max(1, layout.columns.length);
  const rows = [...headerRows(layout), ...layout.rows];
  const sheet: StyledSheet = {
    "!ref": `A1:${columnName(n - 1)}${rows.length}`,
    "!cols": layout.columns.map((_col, i) => ({ wch: columnWidth(layout, i) })),
    "!rows": [],
    "!merges": [],
  };
  rows.forEach((row, r) => {
    for (let c = 0; c < n; c++) {
      const value = row.values[c];
      sheet[`${columnName(c)}${r + 1}`] = cellOf(value, cellStyle(row.type, c, layout.columns[c], value, row.sectionColor));
    }
    sheet["!rows"].push({ hpx: ROW_HEIGHT[row.type] ?? 16 });
    if (n > 1 && MERGED.has(row.type)) {
      sheet["!merges"].push({ s: { r, c: 0 }, e: { r, c: n - 1 } });
    }
  });
  return sheet;
}
