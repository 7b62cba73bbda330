// Where a floating box (menu, submenu, list, tooltip) goes so that it stays inside the window.
// Coordinates are the window's (viewport) pixels; the box is drawn at the window's level.

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface Rect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface PlacementRule {
  /** Space kept free at the right and bottom edges. */
  margin: number;
  /** Smallest left and top coordinate, when the box must never leave the window. */
  minEdge?: number;
}

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** A menu opened at the pointer: its corner at the pointer, flipped to the other side of it where it would pass an edge. */
export function placeAtPoint(at: Point, box: Size, viewport: Size, rule: PlacementRule): Point {
  let x = at.x + box.width > viewport.width - rule.margin ? at.x - box.width : at.x;
  let y = at.y + box.height > viewport.height - rule.margin ? at.y - box.height : at.y;
  if (rule.minEdge !== undefined) {
    x = Math.max(rule.minEdge, x);
    y = Math.max(rule.minEdge, y);
  }
  return { x, y };
}

/** A submenu or tooltip beside its anchor: on the right unless it would pass the window's edge, its top moved up so its bottom stays inside. */
export function placeBeside(anchor: Rect, box: Size, viewport: Size, margin: number, align: "top" | "centre" = "top"): Point & { side: "left" | "right" } {
  const side = anchor.right + box.width > viewport.width - margin && anchor.left - box.width >= margin ? "left" : "right";
  const x = side === "right" ? anchor.right : anchor.left - box.width;
  const wanted = align === "top" ? anchor.top : (anchor.top + anchor.bottom) / 2 - box.height / 2;
  const y = clamp(wanted, margin, viewport.height - margin - box.height);
  return { x: clamp(x, margin, Math.max(margin, viewport.width - margin - box.width)), y: Math.max(margin, y), side };
}

/** A list under its field: below, or above when it fits there better; as tall as the room allows. */
export function placeBelow(anchor: Rect, box: Size, viewport: Size, margin: number): Point & { maxHeight: number; side: "below" | "above" } {
  const roomBelow = viewport.height - margin - anchor.bottom;
  const roomAbove = anchor.top - margin;
  const side = box.height <= roomBelow || roomBelow >= roomAbove ? "below" : "above";
  const maxHeight = Math.max(0, side === "below" ? roomBelow : roomAbove);
  const height = Math.min(box.height, maxHeight);
  const y = side === "below" ? anchor.bottom : anchor.top - height;
  const x = clamp(anchor.left, margin, Math.max(margin, viewport.width - margin - box.width));
  return { x, y, maxHeight, side };
}
