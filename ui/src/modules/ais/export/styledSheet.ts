// One styled report sheet as a SheetJS sheet object: company header, title, columns, rows.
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
  rows.push({ type: "title", values: has(layout.period) ? [layout.reportLabel, layout.period] : [layout.reportLabel] });
  rows.push({ type: "period", values: [`Généré le ${generatedOnDate()}   —   Vesk Comptabilité`] });
  rows.push({ type: "blank", values: [] });
  rows.push({ type: "colHead", values: layout.columns.map((col) => col.header) });
  return rows;
}

function cellOf(value: CellValue, style: CellStyle): SheetCell {
  if (typeof value === "number") return { v: value, t: "n", s: style };
  if (typeof value === "boolean") return { v: value, t: "b", s: style };
  return { v: value ?? "", t: "s", s: style };
}

export function buildStyledSheet(layout: ExportSheetLayout): StyledSheet {
  const n = Math.max(1, layout.columns.length);
  const rows = [...headerRows(layout), ...layout.rows];
  const sheet: StyledSheet = {
    "!ref": `A1:${columnName(n - 1)}${rows.length}`,
    "!cols": layout.columns.map((col) => ({ wch: col.width })),
    "!rows": [],
    "!merges": [],
  };
  // The title row holds the period in its second cell: merging it would hide the period.
  const titleHasPeriod = typeof layout.period === "string" && layout.period !== "";
  rows.forEach((row, r) => {
    for (let c = 0; c < n; c++) {
      const value = row.values[c];
      sheet[`${columnName(c)}${r + 1}`] = cellOf(value, cellStyle(row.type, c, layout.columns[c], value, row.sectionColor));
    }
    sheet["!rows"].push({ hpx: ROW_HEIGHT[row.type] ?? 16 });
    if (n > 1 && MERGED.has(row.type) && !(row.type === "title" && titleHasPeriod)) {
      sheet["!merges"].push({ s: { r, c: 0 }, e: { r, c: n - 1 } });
    }
  });
  return sheet;
}
