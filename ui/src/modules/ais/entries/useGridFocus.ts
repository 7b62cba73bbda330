// The entry grids' focus: cells register under "row-col"; a request for a cell not drawn yet waits
// for the render that draws it and is carried out before the next key arrives, so fast typing
// never lands in the cell being left.
import { useCallback, useLayoutEffect, useRef } from "react";
import { nextCell, previousCell } from "../shared/gridNavigation";
import type { FocusMode, FocusRequest } from "../shared/gridNavigation";

type Cell = HTMLInputElement | HTMLButtonElement | HTMLElement;

function apply(cell: Cell, mode: FocusMode): void {
  cell.focus();
  if (!(cell instanceof HTMLInputElement)) return;
  const length = cell.value.length;
  try {
    if (mode === "select") cell.select();
    else if (mode === "start") cell.setSelectionRange(0, 0);
    else if (mode === "end") cell.setSelectionRange(length, length);
    else {
      const caret = Math.min(Math.max(mode.caret, 0), length);
      cell.setSelectionRange(caret, caret);
    }
  } catch {
    // Some input types have no selection.
  }
}

/** Cells may be fields or buttons; a button only takes the focus. */
export function useGridFocus() {
  const cells = useRef(new Map<string, Cell>());
  const pendingFocus = useRef<FocusRequest | null>(null);
  // One stable ref setter per cell, so rows that did not change need not redraw.
  const setters = useRef(new Map<string, (element: Cell | null) => void>());

  useLayoutEffect(() => {
    const request = pendingFocus.current;
    if (!request) return;
    const cell = cells.current.get(`${request.row}-${request.col}`);
    if (!cell) return;
    pendingFocus.current = null;
    apply(cell, request.mode);
  });

  const sRef = useCallback((row: number, col: number) => {
    const key = `${row}-${col}`;
    let setter = setters.current.get(key);
    if (!setter) {
      setter = (element: Cell | null) => {
        if (element) cells.current.set(key, element);
        else cells.current.delete(key);
      };
      setters.current.set(key, setter);
    }
    return setter;
  }, []);

  const gRef = useCallback((row: number, col: number): HTMLInputElement | null => {
    const cell = cells.current.get(`${row}-${col}`);
    return cell instanceof HTMLInputElement ? cell : null;
  }, []);

  const focusAt = useCallback((row: number, col: number, mode: FocusMode) => {
    const cell = cells.current.get(`${row}-${col}`);
    if (cell) apply(cell, mode);
    else pendingFocus.current = { row, col, mode };
  }, []);

  const focusSel = useCallback((row: number, col: number) => focusAt(row, col, "select"), [focusAt]);
  const focusStart = useCallback((row: number, col: number) => focusAt(row, col, "start"), [focusAt]);
  const focusEnd = useCallback((row: number, col: number) => focusAt(row, col, "end"), [focusAt]);

  const navSel = useCallback(
    (row: number, col: number, rowCount: number) => {
      const cell = col > 4 ? nextCell(row, 4, rowCount) : col < 0 ? previousCell(row, 0) : row >= 0 && row < rowCount ? { row, col } : null;
      if (cell) focusSel(cell.row, cell.col);
    },
    [focusSel],
  );
  const navRight = useCallback(
    (row: number, col: number, rowCount: number) => {
      const cell = nextCell(row, col, rowCount);
      if (cell) focusStart(cell.row, cell.col);
    },
    [focusStart],
  );
  const navLeft = useCallback(
    (row: number, col: number) => {
      const cell = previousCell(row, col);
      if (cell) focusEnd(cell.row, cell.col);
    },
    [focusEnd],
  );

  /** Carries a request out right after the render that the line change brings. */
  const request = useCallback((focus: FocusRequest) => {
    pendingFocus.current = focus;
  }, []);

  return { pendingFocus, request, sRef, gRef, focusSel, focusStart, focusEnd, focusAt, navSel, navRight, navLeft };
}
