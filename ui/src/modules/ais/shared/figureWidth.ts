// How wide a column of figures is drawn so that its longest figure is never cut: the screens'
// figures are in a monospace face at 13 px, one character at most 8 px wide.
const FIGURE_CHAR_PX = 8;
const CELL_PADDING_PX = 24;
export const MIN_FIGURE_COLUMN_PX = 88;

/** The width of a figure column that holds its longest figure whole, never less than `min`. */
export function figureColumnWidth(figures: readonly string[], min = MIN_FIGURE_COLUMN_PX): number {
  const longest = figures.reduce((length, figure) => Math.max(length, figure.length), 0);
  return Math.max(min, longest * FIGURE_CHAR_PX + CELL_PADDING_PX);
}
