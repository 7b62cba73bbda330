// A workbook's sheets as plain string rows: blank rows left out, each cell as it is displayed.
import * as XLSX from "xlsx";
import { checkUnpackable } from "../../lib/rawLimits";
import type { SheetRows } from "./sheetRows";

export function workbookRows(bytes: Uint8Array): SheetRows[] {
  checkUnpackable(bytes);
  const book = XLSX.read(bytes, { type: "array", cellFormula: false, cellHTML: false });
  return book.SheetNames.map((name) => {
    const rows = XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[name]!, { header: 1, blankrows: false, defval: "", raw: false });
    return { name, rows: rows.map((row) => row.map((cell) => String(cell ?? ""))) };
  });
}
