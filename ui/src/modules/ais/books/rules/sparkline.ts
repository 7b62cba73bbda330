// The running-balance curve: points, a smooth path through them and the area under it.

export interface Point {
  x: number;
  y: number;
}

const INSET = 4;
const TENSION = 0.35;

export function sparkPoints(values: readonly number[], w: number, h: number): Point[] {
  if (values.length < 2) return [];
  // A loop, not a spread: a long ledger's balances would overflow the argument list.
  let low = 0;
  let high = -Infinity;
  for (const v of values) {
    if (v < low) low = v;
    if (v > high) high = v;
  }
  const range = high - low || 1;
  const n = values.length;
  return values.map((v, i) => ({
    x: INSET + (i / (n - 1)) * (w - 2 * INSET),
    y: INSET + (h - 2 * INSET) - ((v - low) / range) * (h - 2 * INSET),
  }));
}

const r = (n: number) => Math.round(n * 100) / 100;

/** One cubic segment per pair of neighbours; indices outside the list take the nearest end. */
export function sparkPath(points: readonly Point[]): string {
  if (points.length < 2) return "";
  const at = (i: number) => points[Math.min(points.length - 1, Math.max(0, i))]!;
  let d = `M${r(points[0]!.x)},${r(points[0]!.y)}`;
  for (let i = 0; i < points.length - 1; i++) {
    const p0 = at(i - 1);
    const p1 = at(i);
    const p2 = at(i + 1);
    const p3 = at(i + 2);
    const c1 = { x: p1.x + (p2.x - p0.x) * TENSION, y: p1.y + (p2.y - p0.y) * TENSION };
    const c2 = { x: p2.x - (p3.x - p1.x) * TENSION, y: p2.y - (p3.y - p1.y) * TENSION };
    d += ` C${r(c1.x)},${r(c1.y)} ${r(c2.x)},${r(c2.y)} ${r(p2.x)},${r(p2.y)}`;
  }
  return d;
}

export function sparkArea(points: readonly Point[], h: number, line = sparkPath(points)): string {
  if (points.length < 2) return "";
  const bottom = h - INSET;
  return `${line} L${r(points.at(-1)!.x)},${bottom} L${r(points[0]!.x)},${bottom} Z`;
}

/**
 * The points that get a dot: all of them while they are at least a pixel apart; past that, one per
 * pixel of width, since closer dots merge into the line anyway.
 */
export function sparkDots(points: readonly Point[], w: number): readonly Point[] {
  const columns = Math.max(2, Math.floor(w - 2 * INSET) + 1);
  if (points.length <= columns) return points;
  const step = (points.length - 1) / (columns - 1);
  return Array.from({ length: columns }, (_, c) => points[Math.round(c * step)]!);
}
