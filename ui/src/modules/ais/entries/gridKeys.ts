// What a key does in the manual grid: the lines it changes, where the focus goes, whether the key's
// own action is stopped, and whether the focus leaves for the label field.
import { firstEditableEntryCol, isEntryCellEditable, isEntryLineEmpty, lineAccount, mapEntryColForType } from "../shared/constants";
import { flippedSign, navigationKey, PASSING_KEYS } from "../shared/gridNavigation";
import type { FocusRequest, GridKeyInput } from "../shared/gridNavigation";
import { addLine, removeLine, toggleSide } from "./manualLines";
import type { EntryFormLine } from "./types";

export type KeyInput = GridKeyInput<EntryFormLine>;

export interface KeyOutcome {
  lines?: EntryFormLine[];
  focus?: FocusRequest;
  prevent: boolean;
  toLabel?: boolean;
}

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
  const { lines, row, col, key, shift, shortcut, value, caretStart, caretEnd } = input;
  const line = lines[row];
  // A pasted amount or account reaches the field's change like a typed one, and is read the same way.
  if (!line || shortcut) return { prevent: false };
  const editable = cellEditable(line, col);
  const rowCount = lines.length;

  if (key === "Backspace" && shift) return removal(input);
  if (key === "Backspace") {
    if (value === "" && isEntryLineEmpty(line) && rowCount > 2) return removal(input);
    return { prevent: false };
  }
  const atStart = col === firstEditableEntryCol(line.type, lineAccount(line));
  const moved = navigationKey({ row, col, key, shift, value, caretStart, caretEnd, rowCount, editable, atStart });
  if (moved) return moved.toStart ? { prevent: true, toLabel: true } : { prevent: moved.prevent, focus: moved.focus };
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
    const flipped = flippedSign(value, caretStart, key);
    if (!flipped) return { prevent: true };
    return {
      lines: lines.map((l, i) => (i === row ? { ...l, [field]: flipped.text } : l)),
      focus: { row, col, mode: { caret: flipped.caret } },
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
  // Spaces too: a pasted "1 234,50" is kept as it reads, grouping and all.
  if (col === 3 || col === 4) return /^-?[\d., \u00a0\u202f]*$/.test(text);
  return true;
}
