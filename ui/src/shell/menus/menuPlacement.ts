// Where a menu opened at a pointer goes so that it stays inside the window.
export interface Point {
  x: number;
  y: number;
}

export interface PlacementRule {
  /** Space kept free at the right and bottom edges. */
  margin: number;
  /** Smallest left and top coordinate, when the menu must never leave the window. */
  minEdge?: number;
}

export function placeMenu(
  at: Point,
  menu: { width: number; height: number },
  viewport: { width: number; height: number },
  rule: PlacementRule,
): Point {
  let x = at.x + menu.width > viewport.width - rule.margin ? at.x - menu.width : at.x;
  let y = at.y + menu.height > viewport.height - rule.margin ? at.y - menu.height : at.y;
  if (rule.minEdge !== undefined) {
    x = Math.max(rule.minEdge, x);
    y = Math.max(rule.minEdge, y);
  }
  return { x, y };
}

/** A submenu opens on the right of its entry unless it would pass the window's right edge. */
export function submenuOnLeft(entryRight: number, submenuWidth: number, viewportWidth: number): boolean {
  return entryRight + submenuWidth > viewportWidth - 12;
}
