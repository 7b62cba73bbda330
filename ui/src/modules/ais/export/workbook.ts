// Workbooks written with the styled SheetJS build, loaded at the first export only.
import { withoutBidiControlsIn } from "../../../kit/bidiControls";
import { columnsOf, csvText } from "./csvText";
import { safeSheetName, uniqueSheetName } from "./names";
import { saveFile } from "../../../kit/saveFile";
import { buildStyledSheet } from "./styledSheet";
import type { CellValue, ExportSheetLayout, PlainRow } from "./types";

export const XLSX_MIME = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
export const CSV_MIME = "text/csv;charset=utf-8";

type SheetJs = typeof import("xlsx-js-style");

let writer: Promise<SheetJs> | null = null;
function loadWriter(): Promise<SheetJs> {
  writer ??= import("xlsx-js-style").then((m) => ((m as { default?: SheetJs }).default ?? m) as SheetJs);
  return writer;
}

function report(err: unknown): void {
  console.error("Export failed:", err instanceof Error ? err.message : err);
}

async function workbookBlob(fill: (x: SheetJs, book: ReturnType<SheetJs["utils"]["book_new"]>) => void): Promise<Blob> {
  const x = await loadWriter();
  const book = x.utils.book_new();
  fill(x, book);
  const bytes = x.write(book, { bookType: "xlsx", type: "array", cellStyles: true }) as ArrayBuffer;
  return new Blob([bytes], { type: XLSX_MIME });
}

/** The table of a plain export as rows of cells: the column titles, then the values. */
export function plainTable(rows: readonly PlainRow[]): CellValue[][] {
  const columns = columnsOf(rows);
  return [columns, ...rows.map((row) => columns.map((key) => row[key] ?? null))];
}

export async function buildXlsxBlob(rows: readonly PlainRow[], sheetName = "Export", headerRows?: readonly CellValue[][]): Promise<Blob> {
  return workbookBlob((x, book) => {
    const table = [...(headerRows?.length ? [...headerRows, []] : []), ...plainTable(rows)].map((row) => row.map(withoutBidiControlsIn));
    x.utils.book_append_sheet(book, x.utils.aoa_to_sheet(table), safeSheetName(sheetName, "Export"));
  });
}

export async function buildStyledWorkbookBlob(sheets: readonly ExportSheetLayout[]): Promise<Blob> {
  return workbookBlob((x, book) => {
    const used = new Set<string>();
    for (const layout of sheets) {
      const name = uniqueSheetName(safeSheetName(layout.sheetName, "Rapport"), used);
      used.add(name);
      x.utils.book_append_sheet(book, buildStyledSheet(layout) as never, name);
    }
  });
}

/** Starts the export and returns at once; a failure is one console line. */
export function exportCsv(rows: readonly PlainRow[], fileName: string): void {
  const blob = new Blob([csvText(rows)], { type: CSV_MIME });
  saveFile(blob, `${fileName}.csv`, "text/csv", "csv").catch(report);
}

export function exportXlsx(rows: readonly PlainRow[], fileName: string, sheetName = "Export", headerRows?: readonly CellValue[][]): void {
  buildXlsxBlob(rows, sheetName, headerRows)
    .then((blob) => saveFile(blob, `${fileName}.xlsx`, XLSX_MIME, "xlsx"))
    .catch(report);
}

export function exportStyledXlsx({ filename, ...layout }: ExportSheetLayout & { filename: string }): void {
  exportStyledWorkbook({ filename, sheets: [layout] });
}

export function exportStyledWorkbook({ filename, sheets }: { filename: string; sheets: readonly ExportSheetLayout[] }): void {
  buildStyledWorkbookBlob(sheets)
    .then((blob) => saveFile(blob, `${filename}.xlsx`, XLSX_MIME, "xlsx"))
    .catch(report);
}
