// CSV text of plain rows: the keys' union as columns, a byte-order mark for spreadsheet programs.
import { withoutBidiControls } from "../../../kit/bidiControls";
import type { CellValue, PlainRow } from "./types";

const BOM = "\uFEFF";
// Plain notation, at most 15 significant digits: what a double holds exactly, so 0.1 + 0.2 is 0.3.
const decimal = new Intl.NumberFormat("en-US", { useGrouping: false, maximumSignificantDigits: 15 });
const integer = new Intl.NumberFormat("en-US", { useGrouping: false, maximumFractionDigits: 0 });
// A spreadsheet would run a cell starting with these as a formula, leading spaces or not.
const FORMULA_START = /^ *[=+\-@\t\r]/;
// Control characters a spreadsheet shows as boxes or stops reading at; tab and line breaks stay.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const CONTROLS = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f-\u009f]/g;
const NEEDS_QUOTES = /[",\n\r]/;
// Integers below this have at most 15 digits, which their shortest text already shows plainly.
const SHORT_INTEGER = 1e15;

export function columnsOf(rows: readonly PlainRow[]): string[] {
  const seen = new Set<string>();
  for (const row of rows) for (const key of Object.keys(row)) seen.add(key);
  return [...seen];
}

function numberText(value: number): string {
  if (!Number.isFinite(value)) return String(value);
  if (Number.isInteger(value)) return Math.abs(value) < SHORT_INTEGER ? String(value) : integer.format(value);
  // The shortest round-trip text is already right when it is plain and holds at most 15 digits; a
  // text of at most 16 characters besides the sign, one of them the point, holds at most 15.
  const text = String(value);
  const limit = value < 0 ? 17 : 16;
  return text.length <= limit && !text.includes("e") ? text : decimal.format(value);
}

function field(value: CellValue): string {
  if (typeof value === "string") {
    const plain = withoutBidiControls(value.replace(CONTROLS, ""));
    const text = FORMULA_START.test(plain) ? `'${plain}` : plain;
    return NEEDS_QUOTES.test(text) || text === "ID" ? `"${text.replace(/"/g, '""')}"` : text;
  }
  // Numbers and booleans never need quotes.
  if (typeof value === "number") return numberText(value);
  if (typeof value === "boolean") return value ? "TRUE" : "FALSE";
  return "";
}

export function csvText(rows: readonly PlainRow[]): string {
  const columns = columnsOf(rows);
  const lines: string[] = [columns.map(field).join(",")];
  const fields: string[] = new Array<string>(columns.length);
  for (const row of rows) {
    for (let i = 0; i < columns.length; i++) fields[i] = field(row[columns[i]!]);
    lines.push(fields.join(","));
  }
  return BOM + lines.join("\n");
}
