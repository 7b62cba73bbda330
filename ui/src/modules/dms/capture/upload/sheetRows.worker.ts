// Reads a workbook away from the page; only plain string rows come back.
import * as XLSX from "xlsx";
import { checkUnpackable } from "../../lib/rawLimits";

self.onmessage = (event: MessageEvent<ArrayBuffer>) => {
  try {
    const bytes = new Uint8Array(event.data);
    checkUnpackable(bytes);
    const book = XLSX.read(bytes, { type: "array", cellFormula: false, cellHTML: false });
    const sheets = book.SheetNames.map((name) => {
      const rows = XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[name]!, { header: 1, blankrows: false, defval: "", raw: false });
      return { name, rows: rows.map((row) => row.map((cell) => String(cell ?? ""))) };
    });
    self.postMessage({ ok: true, sheets });
  } catch (error) {
    self.postMessage({ ok: false, error: error instanceof Error ? error.message : "unreadable workbook" });
  }
};
