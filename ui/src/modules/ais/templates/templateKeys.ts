// What a key does in the template grid.
import { navigationKey, nextCell, PASSING_KEYS } from "../shared/gridNavigation";
import type { FocusRequest, GridKeyInput } from "../shared/gridNavigation";
import { firstTemplateCol, isTemplateLineEmpty, newTemplateLine, switchTemplateSide, templateCellEditable, toggleTemplateMode } from "./templateRules";
import type { TemplateFormLine } from "./templateRules";

export type TemplateKeyInput = GridKeyInput<TemplateFormLine>;

export interface TemplateKeyOutcome {
  prevent: boolean;
  lines?: TemplateFormLine[];
  focus?: FocusRequest;
  toName?: boolean;
}

function sideColumn(line: TemplateFormLine, col: number): number {
  if (line.type === "debit" && col === 1) return 0;
  if (line.type === "credit" && col === 0) return 1;
  return col;
}

export function templateKey(input: TemplateKeyInput): TemplateKeyOutcome {
  const { lines, row, col, key, shift, shortcut, value, caretStart, caretEnd } = input;
  const line = lines[row];
  // A pasted formula reaches the field's change like a typed one.
  if (!line || shortcut) return { prevent: false };
  const editable = templateCellEditable(line, col);
  const go = (cell: { row: number; col: number } | null, mode: FocusRequest["mode"], changed?: TemplateFormLine[]): TemplateKeyOutcome => ({
    prevent: true,
    lines: changed,
    focus: cell ? { ...cell, mode } : undefined,
  });
  const remove = (): TemplateKeyOutcome => {
    if (lines.length <= 2) return { prevent: true };
    const rest = lines.filter((_, index) => index !== row);
    return go({ row: Math.max(0, row - 1), col }, "select", rest);
  };
  const vertical = (target: number, all: readonly TemplateFormLine[]) => {
    const other = all[target]!;
    const mapped = sideColumn(other, col);
    return { row: target, col: templateCellEditable(other, mapped) ? mapped : firstTemplateCol(other) };
  };

  if (key === "Backspace" && shift) return remove();
  if (key === "Backspace") return value === "" && isTemplateLineEmpty(line) && lines.length > 2 ? remove() : { prevent: false };
  if (col === 3 && line.type !== "normal" && (key === " " || key === "Enter")) {
    const changed = lines.map((l, i) => (i === row ? toggleTemplateMode(l) : l));
    return key === " " ? { prevent: true, lines: changed } : go(nextCell(row, col, lines.length), "select", changed);
  }
  const moved = navigationKey({ row, col, key, shift, value, caretStart, caretEnd, rowCount: lines.length, editable, atStart: col === firstTemplateCol(line) });
  if (moved) return moved.toStart ? { prevent: true, toName: true } : { prevent: moved.prevent, focus: moved.focus };
  if (key === "ArrowDown") {
    if (row === lines.length - 1) {
      const side = shift ? "credit" : "debit";
      const changed = [...lines, newTemplateLine(side)];
      return go(vertical(row + 1, changed), "select", changed);
    }
    return go(vertical(row + 1, lines), "select");
  }
  if (key === "ArrowUp") return row === 0 ? { prevent: true } : go(vertical(row - 1, lines), "select");
  if (col === 0 || col === 1) {
    if (key === "d" || key === "D" || key === "c" || key === "C") {
      const side = key.toLowerCase() === "d" ? "debit" : "credit";
      if (line.type === side) return { prevent: true };
      const changed = lines.map((l, i) => (i === row ? switchTemplateSide(l, side) : l));
      return go({ row, col: side === "debit" ? 0 : 1 }, "select", changed);
    }
    if (editable) return { prevent: !(PASSING_KEYS.has(key) || /^\d$/.test(key)) };
  }
  return { prevent: false };
}
