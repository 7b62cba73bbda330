// Which rows of a long list of fixed-height rows to draw: those in view, with a margin either side.

export interface RowWindow {
  first: number;
  /** One past the last row drawn. */
  last: number;
}

export const WINDOW_MARGIN_ROWS = 30;

/** The rows in view: `top` and `bottom` in pixels from the list's first row. */
export function rowsInView(rowHeight: number, top: number, bottom: number): RowWindow {
  const first = Math.max(0, Math.floor(top / rowHeight));
  return { first, last: Math.max(first, Math.ceil(bottom / rowHeight)) };
}

/** The rows to draw of `count`: those in view and a margin either side. */
export function rowWindow(count: number, inView: RowWindow, margin = WINDOW_MARGIN_ROWS): RowWindow {
  const first = Math.min(count, Math.max(0, inView.first - margin));
  return { first, last: Math.min(count, Math.max(first, inView.last + margin)) };
}
