// What a key does in the quick grid: only third-party boxes and typed amounts are editable.
import { isTierAccount } from "../shared/constants";
import { nextCell, previousCell } from "../entries/gridKeys";
import type { FocusRequest } from "../entries/gridKeys";
import type { QuickEntryLine } from "./quickLines";

export function quickCellEditable(line: Pick<QuickEntryLine, "account" | "type" | "isInput">, col: number): boolean {
  if (col === 2) return isTierAccount(line.account);
  if (col === 3) return line.isInput && line.type === "debit";
  if (col === 4) return line.isInput && line.type === "credit";
  return false;
}

export function firstQuickCol(line: Pick<QuickEntryLine, "account" | "type" | "isInput">): number {
  for (const col of [0, 1, 2, 3, 4]) if (quickCellEditable(line, col)) return col;
  return 2;
}

export interface QuickKeyInput {
  lines: readonly QuickEntryLine[];
  row: number;
  col: number;
  key: string;
  shift: boolean;
  value: string;
  caretStart: number;
  caretEnd: number;
}

export interface QuickKeyOutcome {
  prevent: boolean;
  focus?: FocusRequest;
  /** A new amount text for this row. */
  amount?: string;
  toLabel?: boolean;
}

const PASSING = new Set(["Backspace", "Delete", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Tab", "Enter", "Home", "End"]);

export function quickKey({ lines, row, col, key, shift, value, caretStart, caretEnd }: QuickKeyInput): QuickKeyOutcome {
  const line = lines[row];
  if (!line) return { prevent: false };
  const editable = quickCellEditable(line, col);
  const go = (cell: { row: number; col: number } | null, mode: FocusRequest["mode"]): QuickKeyOutcome => ({
    prevent: true,
    focus: cell ? { ...cell, mode } : undefined,
  });
  const vertical = (target: number): QuickKeyOutcome => {
    const other = lines[target];
    if (!other) return { prevent: true };
    return go({ row: target, col: quickCellEditable(other, col) ? col : firstQuickCol(other) }, "select");
  };
  switch (key) {
    case "Enter":
      return go(nextCell(row, col, lines.length), "select");
    case "ArrowDown":
      return vertical(row + 1);
    case "ArrowUp":
      return vertical(row - 1);
    case "ArrowRight":
      if (shift) return go(nextCell(row, col, lines.length), "select");
      return !editable || caretEnd >= value.length ? go(nextCell(row, col, lines.length), "start") : { prevent: false };
    case "ArrowLeft":
      if (shift) return row === 0 && col <= firstQuickCol(line) ? { prevent: true, toLabel: true } : go(previousCell(row, col), "select");
      return !editable || caretStart <= 0 ? go(previousCell(row, col), "end") : { prevent: false };
    case "Tab":
      return go(shift ? previousCell(row, col) : nextCell(row, col, lines.length), "select");
  }
  const isAmount = editable && (col === 3 || col === 4);
  if (!isAmount) return { prevent: false };
  if (key === "+" || key === "-") {
    const negative = value.startsWith("-");
    if (key === "+" && !negative) return { prevent: true };
    const text = negative ? value.slice(1) : `-${value}`;
    return { prevent: true, amount: text, focus: { row, col, mode: { caret: Math.max(0, caretStart + (negative ? -1 : 1)) } } };
  }
  return { prevent: !(PASSING.has(key) || /^\d$/.test(key) || key === "." || key === ",") };
}
