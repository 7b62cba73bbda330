// CSV text of plain rows: the keys' union as columns, a byte-order mark for spreadsheet programs.
import type { CellValue, PlainRow } from "./types";

const BOM = "\uFEFF";
// Plain notation, at most 15 significant digits: what a double holds exactly, so 0.1 + 0.2 is 0.3.
const decimal = new Intl.NumberFormat("en-US", { useGrouping: false, maximumSignificantDigits: 15 });
const integer = new Intl.NumberFormat("en-US", { useGrouping: false, maximumFractionDigits: 0 });
// A spreadsheet would run a cell starting with these as a formula.
const FORMULA_START = /^[=+\-@\t\r]/;

export function columnsOf(rows: readonly PlainRow[]): string[] {
  const seen = new Set<string>();
  for (const row of rows) for (const key of Object.keys(row)) seen.add(key);
  return [...seen];
}

// The shortest round-trip text is already right when it is plain and holds at most 15 digits.
function plainShortText(value: number): string | null {
  const text = String(value);
  if (text.includes("e")) return null;
  const digits = text.replace(/^-?0*\.?0*/, "").replace(".", "").length;
  return digits <= 15 ? text : null;
}

function numberText(value: number): string {
  if (!Number.isFinite(value)) return String(value);
  const quick = plainShortText(value);
  if (quick !== null) return quick;
  return Number.isInteger(value) ? integer.format(value) : decimal.format(value);
}

function textOf(value: CellValue): string {
  if (value === null || value === undefined) return "";
  if (typeof value === "number") return numberText(value);
  if (typeof value === "boolean") return value ? "TRUE" : "FALSE";
  return FORMULA_START.test(value) ? `'${value}` : value;
}

function field(value: CellValue): string {
  // Numbers and booleans never need quotes.
  if (typeof value === "number") return numberText(value);
  if (typeof value === "boolean") return value ? "TRUE" : "FALSE";
  const text = textOf(value);
  return /[",\n\r]/.test(text) || text === "ID" ? `"${text.replace(/"/g, '""')}"` : text;
}

export function csvText(rows: readonly PlainRow[]): string {
  const columns = columnsOf(rows);
  const lines = [columns.map(field).join(",")];
  for (const row of rows) lines.push(columns.map((key) => field(row[key])).join(","));
  return BOM + lines.join("\n");
}
