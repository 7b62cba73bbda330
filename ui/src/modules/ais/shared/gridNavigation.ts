// The keyboard grids' shared navigation: the manual, quick and template grids all have five
// columns, move with Enter, Tab and the side arrows the same way, and flip an amount's sign alike.
// Each grid's own rule file adds what its cells edit and how its rows go up and down.

export type FocusMode = "select" | "start" | "end" | { caret: number };

export interface FocusRequest {
  row: number;
  col: number;
  mode: FocusMode;
}

/** A key pressed in a grid cell, with the cell's text and caret. */
export interface CellKey {
  row: number;
  col: number;
  key: string;
  shift: boolean;
  value: string;
  caretStart: number;
  caretEnd: number;
}

/** A key pressed in a grid of `Line` rows. */
export interface GridKeyInput<Line> extends CellKey {
  lines: readonly Line[];
  /** Pressed with Ctrl or ⌘: the field's own shortcut (paste, copy, cut, undo, select all). */
  shortcut: boolean;
}

export interface NavigationInput extends CellKey {
  rowCount: number;
  /** Whether the cell takes typing (its caret moves inside its text). */
  editable: boolean;
  /** Whether Shift+ArrowLeft here leaves the grid for the field before it. */
  atStart: boolean;
}

export interface NavigationOutcome {
  prevent: boolean;
  focus?: FocusRequest;
  /** The focus leaves the grid for the field before it. */
  toStart?: boolean;
}

const LAST_COL = 4;

/** Keys an editable cell lets through besides the characters it takes. */
export const PASSING_KEYS: ReadonlySet<string> = new Set(["Backspace", "Delete", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Tab", "Enter", "Home", "End"]);

/** The cell after (row, col), wrapping to the next row; null past the last row. */
export function nextCell(row: number, col: number, rowCount: number): { row: number; col: number } | null {
  const target = col + 1 > LAST_COL ? { row: row + 1, col: 0 } : { row, col: col + 1 };
  return target.row < rowCount ? target : null;
}

export function previousCell(row: number, col: number): { row: number; col: number } | null {
  const target = col - 1 < 0 ? { row: row - 1, col: LAST_COL } : { row, col: col - 1 };
  return target.row >= 0 ? target : null;
}

const go = (cell: { row: number; col: number } | null, mode: FocusMode): NavigationOutcome => ({ prevent: true, focus: cell ? { ...cell, mode } : undefined });

/** What Enter, Tab and the side arrows do; null for any other key. */
export function navigationKey({ row, col, key, shift, value, caretStart, caretEnd, rowCount, editable, atStart }: NavigationInput): NavigationOutcome | null {
  switch (key) {
    case "Enter":
      return go(nextCell(row, col, rowCount), "select");
    case "Tab":
      return go(shift ? previousCell(row, col) : nextCell(row, col, rowCount), "select");
    case "ArrowRight":
      if (shift) return go(nextCell(row, col, rowCount), "select");
      return !editable || caretEnd >= value.length ? go(nextCell(row, col, rowCount), "start") : { prevent: false };
    case "ArrowLeft":
      if (shift) return row === 0 && atStart ? { prevent: true, toStart: true } : go(previousCell(row, col), "select");
      return !editable || caretStart <= 0 ? go(previousCell(row, col), "end") : { prevent: false };
    default:
      return null;
  }
}

/** "-" makes an amount negative and "+" positive again, the caret following; null when "+" finds it positive. */
export function flippedSign(value: string, caretStart: number, key: "+" | "-"): { text: string; caret: number } | null {
  const negative = value.startsWith("-");
  if (key === "+" && !negative) return null;
  return { text: negative ? value.slice(1) : `-${value}`, caret: Math.max(0, caretStart + (negative ? -1 : 1)) };
}
