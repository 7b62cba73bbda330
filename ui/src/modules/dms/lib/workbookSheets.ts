// A workbook's sheets as HTML tables, one per sheet in workbook order. Runs inside the workbook
// worker; only names and HTML texts come out.
import * as XLSX from "xlsx";
import { checkUnpackable } from "./rawLimits";

export interface SheetHtml {
  name: string;
  /** null when the sheet could not be converted. */
  html: string | null;
}

// A sheet beyond this many rows is shown cut, rather than freezing the page.
const MAX_ROWS = 5000;

// SheetJS gives every cell its type, raw value, number format and an id; the view shows none of
// them, and they more than double what the page's sanitiser has to go through.
const CELL_EXTRAS = / (?:data-[tvz]|id)="[^"]*"/g;
export const withoutCellExtras = (html: string): string => html.replace(/<td[^>]*>/g, (tag) => tag.replace(CELL_EXTRAS, ""));

export function workbookSheets(bytes: Uint8Array): SheetHtml[] {
  checkUnpackable(bytes);
  const book = XLSX.read(bytes, { type: "array", sheetRows: MAX_ROWS, cellFormula: false, cellHTML: false });
  return book.SheetNames.map((name) => {
    try {
      const sheet = book.Sheets[name];
      if (!sheet) throw new Error("missing sheet");
      return { name, html: withoutCellExtras(XLSX.utils.sheet_to_html(sheet, { id: `sheet-${name}`, header: "", footer: "" })) };
    } catch {
      return { name, html: null };
    }
  });
}
