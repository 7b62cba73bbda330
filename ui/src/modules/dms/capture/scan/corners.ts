// A document's quadrilateral in pixels of the captured image, always TL, TR, BR, BL.
export interface Point {
  x: number;
  y: number;
}

export type Corners = [Point, Point, Point, Point];

/** Smallest/largest x + y and x − y pick the corners; ties keep the earlier point. */
export function orderCorners(points: readonly Point[]): Corners {
  const pick = (score: (p: Point) => number, better: (a: number, b: number) => boolean) =>
    points.reduce((best, p) => (better(score(p), score(best)) ? p : best));
  const sum = (p: Point) => p.x + p.y;
  const diff = (p: Point) => p.x - p.y;
  const less = (a: number, b: number) => a < b;
  const more = (a: number, b: number) => a > b;
  return [pick(sum, less), pick(diff, more), pick(sum, more), pick(diff, less)];
}

/** The quadrilateral inset by 5 % of the shorter side: what is in force before anything is found. */
export function insetCorners(width: number, height: number): Corners {
  const t = 0.05 * Math.min(width, height);
  return [
    { x: t, y: t },
    { x: width - t, y: t },
    { x: width - t, y: height - t },
    { x: t, y: height - t },
  ];
}

const distance = (a: Point, b: Point) => Math.hypot(b.x - a.x, b.y - a.y);

/** The straightened page's size: the longer of each pair of opposite edges. */
export function warpSize([tl, tr, br, bl]: Corners): { width: number; height: number } {
  return {
    width: Math.round(Math.max(distance(bl, br), distance(tl, tr))),
    height: Math.round(Math.max(distance(tr, br), distance(tl, bl))),
  };
}

/** A quadrilateral dragged together has no page to straighten. */
export class DegenerateQuadError extends Error {
  constructor() {
    super("the quadrilateral has no area to straighten");
  }
}

export function checkedWarpSize(corners: Corners): { width: number; height: number } {
  const size = warpSize(corners);
  if (!(size.width >= 2 && size.height >= 2)) throw new DegenerateQuadError();
  return size;
}
