// Where a sheet's cells go in an HTML table: a merged area is drawn once, by its first cell with
// its spans, and the cells it covers are left out.
import type { SheetTable } from "./workbookSheets";

export interface PlacedCell {
  col: number;
  text: string;
  rowSpan: number;
  colSpan: number;
}

export function sheetLayout({ rows, merges }: SheetTable): PlacedCell[][] {
  const covered = new Set<number>();
  const spans = new Map<number, { rows: number; cols: number }>();
  const width = rows.reduce((most, row) => Math.max(most, row.length), 0);
  const at = (row: number, col: number) => row * width + col;
  for (const merge of merges) {
    if (merge.rows < 1 || merge.cols < 1 || covered.has(at(merge.row, merge.col))) continue;
    spans.set(at(merge.row, merge.col), { rows: merge.rows, cols: merge.cols });
    for (let r = merge.row; r < merge.row + merge.rows; r++) for (let c = merge.col; c < merge.col + merge.cols; c++) if (r !== merge.row || c !== merge.col) covered.add(at(r, c));
  }
  return rows.map((row, r) => {
    const placed: PlacedCell[] = [];
    row.forEach((text, col) => {
      if (covered.has(at(r, col))) return;
      const span = spans.get(at(r, col));
      placed.push({ col, text, rowSpan: span?.rows ?? 1, colSpan: span?.cols ?? 1 });
    });
    return placed;
  });
}

/**
 * The first row to draw so that rows from `first` on come out whole: a merged area that starts
 * above and reaches down to it brings its first row in, and so on upward.
 */
export function windowStart(merges: SheetTable["merges"], first: number): number {
  let start = first;
  for (let moved = true; moved; ) {
    moved = false;
    for (const merge of merges) {
      if (merge.row < start && merge.row + merge.rows > start) {
        start = merge.row;
        moved = true;
      }
    }
  }
  return start;
}

/** Per column, the longest text of a cell spanning that column alone: the cell that sets its width. */
export function widestTexts(rows: PlacedCell[][], columns: number): string[] {
  const widest = Array.from({ length: columns }, () => "");
  for (const row of rows) for (const cell of row) if (cell.colSpan === 1 && cell.text.length > widest[cell.col]!.length) widest[cell.col] = cell.text;
  return widest;
}
