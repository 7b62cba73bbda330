// What a key does in the quick grid: only third-party boxes and typed amounts are editable.
import { isTierAccount } from "../shared/constants";
import { flippedSign, navigationKey, PASSING_KEYS } from "../shared/gridNavigation";
import type { FocusRequest, GridKeyInput } from "../shared/gridNavigation";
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

export type QuickKeyInput = GridKeyInput<QuickEntryLine>;

export interface QuickKeyOutcome {
  prevent: boolean;
  focus?: FocusRequest;
  /** A new amount text for this row. */
  amount?: string;
  toLabel?: boolean;
}

export function quickKey({ lines, row, col, key, shift, shortcut, value, caretStart, caretEnd }: QuickKeyInput): QuickKeyOutcome {
  const line = lines[row];
  // A pasted amount reaches the field's change like a typed one, and is read the same way.
  if (!line || shortcut) return { prevent: false };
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
  const moved = navigationKey({ row, col, key, shift, value, caretStart, caretEnd, rowCount: lines.length, editable, atStart: col <= firstQuickCol(line) });
  if (moved) return moved.toStart ? { prevent: true, toLabel: true } : { prevent: moved.prevent, focus: moved.focus };
  if (key === "ArrowDown") return vertical(row + 1);
  if (key === "ArrowUp") return vertical(row - 1);
  const isAmount = editable && (col === 3 || col === 4);
  if (!isAmount) return { prevent: false };
  if (key === "+" || key === "-") {
    const flipped = flippedSign(value, caretStart, key);
    if (!flipped) return { prevent: true };
    return { prevent: true, amount: flipped.text, focus: { row, col, mode: { caret: flipped.caret } } };
  }
  return { prevent: !(PASSING_KEYS.has(key) || /^\d$/.test(key) || key === "." || key === ",") };
}
