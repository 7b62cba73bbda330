// What a key does in the manual grid: the lines it changes, where the focus goes, whether the key's
// own action is stopped, and whether the focus leaves for the label field.
import { ENTRY_COLUMN_COUNT, firstEditableEntryCol, isEntryCellEditable, isEntryLineEmpty, lineAccount, mapEntryColForType } from "../shared/constants";
import { addLine, removeLine, toggleSide } from "./manualLines";
import type { EntryFormLine } from "./types";

export type FocusMode = "select" | "start" | "end" | { caret: number };

export interface FocusRequest {
  row: number;
  col: number;
  mode: FocusMode;
}

export interface KeyInput {
  lines: readonly EntryFormLine[];
  row: number;
  col: number;
  key: string;
  shift: boolean;
  /** The cell's text and caret. */
  value: string;
  caretStart: number;
  caretEnd: number;
}

export interface KeyOutcome {
  lines?: EntryFormLine[];
  focus?: FocusRequest;
  prevent: boolean;
  toLabel?: boolean;
}

const LAST_COL = ENTRY_COLUMN_COUNT - 1;
const PASSING_KEYS = new Set(["Backspace", "Delete", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Tab", "Enter", "Home", "End"]);

/** The cell after (row, col), wrapping to the next row; null past the last row. */
export function nextCell(row: number, col: number, rowCount: number): { row: number; col: number } | null {
  const target = col + 1 > LAST_COL ? { row: row + 1, col: 0 } : { row, col: col + 1 };
  return target.row < rowCount ? target : null;
}

export function previousCell(row: number, col: number): { row: number; col: number } | null {
  const target = col - 1 < 0 ? { row: row - 1, col: LAST_COL } : { row, col: col - 1 };
  return target.row >= 0 ? target : null;
}

const to = (cell: { row: number; col: number } | null, mode: FocusMode): FocusRequest | undefined =>
  cell ? { ...cell, mode } : undefined;

export function cellEditable(line: EntryFormLine, col: number): boolean {
  return isEntryCellEditable(line.type, col, lineAccount(line));
}

function removal(input: KeyInput): KeyOutcome {
  const lines = removeLine(input.lines, input.row);
  if (!lines) return { prevent: true };
  const row = Math.min(Math.max(input.row - 1, 0), lines.length - 1);
  return { lines, focus: { row, col: input.col, mode: "select" }, prevent: true };
}

export function gridKey(input: KeyInput): KeyOutcome {
  const { lines, row, col, key, shift, value, caretStart, caretEnd } = input;
  const line = lines[row];
  if (!line) return { prevent: false };
  const editable = cellEditable(line, col);
  const rowCount = lines.length;

  if (key === "Backspace" && shift) return removal(input);
  if (key === "Backspace") {
    if (value === "" && isEntryLineEmpty(line) && rowCount > 2) return removal(input);
    return { prevent: false };
  }
  if (key === "Enter") return { focus: to(nextCell(row, col, rowCount), "select"), prevent: true };
  if (key === "ArrowDown") {
    if (row === rowCount - 1) {
      const type = shift ? "credit" : "debit";
      return { lines: addLine(lines, type), focus: { row: row + 1, col: mapEntryColForType(col, type), mode: "select" }, prevent: true };
    }
    return { focus: { row: row + 1, col: mapEntryColForType(col, lines[row + 1]!.type), mode: "select" }, prevent: true };
  }
  if (key === "ArrowUp") {
    if (row === 0) return { prevent: true };
    return { focus: { row: row - 1, col: mapEntryColForType(col, lines[row - 1]!.type), mode: "select" }, prevent: true };
  }
  if (key === "ArrowRight") {
    if (shift) return { focus: to(nextCell(row, col, rowCount), "select"), prevent: true };
    if (!editable || caretEnd >= value.length) return { focus: to(nextCell(row, col, rowCount), "start"), prevent: true };
    return { prevent: false };
  }
  if (key === "ArrowLeft") {
    if (shift) {
      if (row === 0 && col === firstEditableEntryCol(line.type, lineAccount(line))) return { toLabel: true, prevent: true };
      return { focus: to(previousCell(row, col), "select"), prevent: true };
    }
    if (!editable || caretStart <= 0) return { focus: to(previousCell(row, col), "end"), prevent: true };
    return { prevent: false };
  }
  if (key === "Tab") {
    const cell = shift ? previousCell(row, col) : nextCell(row, col, rowCount);
    return { focus: to(cell, "select"), prevent: true };
  }
  const isAccountCol = col === 0 || col === 1;
  const isAmountCol = col === 3 || col === 4;
  if ((key === "d" || key === "D") && isAccountCol) {
    if (line.type === "debit") return { prevent: true };
    return { lines: toggleSide(lines, row, "debit"), focus: { row, col: 0, mode: "select" }, prevent: true };
  }
  if ((key === "c" || key === "C") && isAccountCol) {
    if (line.type === "credit") return { prevent: true };
    return { lines: toggleSide(lines, row, "credit"), focus: { row, col: 1, mode: "select" }, prevent: true };
  }
  if (key === "+" || key === "-") {
    if (!(isAmountCol && editable)) return { prevent: true };
    const field = col === 3 ? "amountDebit" : "amountCredit";
    const negative = value.startsWith("-");
    if (key === "+" && !negative) return { prevent: true };
    const text = negative ? value.slice(1) : `-${value}`;
    const caret = Math.max(0, caretStart + (negative ? -1 : 1));
    return {
      lines: lines.map((l, i) => (i === row ? { ...l, [field]: text } : l)),
      focus: { row, col, mode: { caret } },
      prevent: true,
    };
  }
  if (editable && (isAccountCol || isAmountCol)) {
    const passes = PASSING_KEYS.has(key) || /^\d$/.test(key) || (isAmountCol && (key === "." || key === ","));
    return { prevent: !passes };
  }
  return { prevent: false };
}

/** Whether a cell accepts a change to this text. */
export function acceptsText(col: number, text: string): boolean {
  if (col === 0 || col === 1) return /^\d*$/.test(text);
  if (col === 3 || col === 4) return /^-?[\d.,]*$/.test(text);
  return true;
}
