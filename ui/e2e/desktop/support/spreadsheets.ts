// Reading saved exports back: the workbook with SheetJS, and LibreOffice's own CSV of it.
import { execFile } from "node:child_process";
import { mkdtemp, readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { promisify } from "node:util";
import * as XLSX from "xlsx";

const run = promisify(execFile);

const rowsOf = (book: XLSX.WorkBook, sheet = book.SheetNames[0]!) =>
  XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[sheet]!, { header: 1, defval: "" });

/** The sheet names and the first (or named) sheet's rows of a saved workbook. */
export async function workbookRows(path: string, sheet?: string) {
  const book = XLSX.read(await readFile(path), { type: "buffer" });
  return { names: book.SheetNames, rows: rowsOf(book, sheet) };
}

/** The rows of the CSV headless LibreOffice makes of a workbook (UTF-8, values as displayed). */
export async function libreOfficeCsvRows(path: string): Promise<unknown[][]> {
  const out = await mkdtemp(join(tmpdir(), "vesk-soffice-"));
  await run(
    "soffice",
    [`-env:UserInstallation=file://${join(out, "profile")}`, "--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out, path],
    { timeout: 180_000 },
  );
  const csv = await readFile(join(out, basename(path).replace(/\.xlsx$/, ".csv")), "utf8");
  return rowsOf(XLSX.read(csv, { type: "string", raw: true }));
}
