// The perspective map between the straightened page and the photographed quadrilateral.
import { DegenerateQuadError, type Corners, type Point } from "./corners";

export type Homography = [number, number, number, number, number, number, number, number, number];

/** Gauss–Jordan with partial pivoting; a column without a usable pivot is left as it is. */
export function solveLinearSystem8(matrix: readonly (readonly number[])[], values: readonly number[]): number[] {
  const rows = matrix.map((row, i) => [...row, values[i]]);
  for (let k = 0; k < 8; k++) {
    let pivotRow = k;
    for (let r = k + 1; r < 8; r++) if (Math.abs(rows[r][k]) > Math.abs(rows[pivotRow][k])) pivotRow = r;
    [rows[k], rows[pivotRow]] = [rows[pivotRow], rows[k]];
    const pivot = rows[k][k];
    if (Math.abs(pivot) < 1e-12) continue;
    for (let s = 0; s < 8; s++) {
      if (s === k) continue;
      const factor = rows[s][k] / pivot;
      for (let c = k; c <= 8; c++) rows[s][c] -= rows[k][c] * factor;
    }
  }
  return rows.map((row, i) => row[8] / row[i]);
}

/** Maps each output point (x, y) onto its source point (X, Y). */
export function computeHomography(output: readonly Point[], source: readonly Point[]): Homography {
  const matrix: number[][] = [];
  const values: number[] = [];
  output.forEach(({ x, y }, i) => {
    const { x: X, y: Y } = source[i];
    matrix.push([x, y, 1, 0, 0, 0, -X * x, -X * y]);
    values.push(X);
    matrix.push([0, 0, 0, x, y, 1, -Y * x, -Y * y]);
    values.push(Y);
  });
  return [...solveLinearSystem8(matrix, values), 1] as Homography;
}

export function applyHomography(h: Homography, x: number, y: number): Point {
  const d = h[6] * x + h[7] * y + 1;
  return { x: (h[0] * x + h[1] * y + h[2]) / d, y: (h[3] * x + h[4] * y + h[5]) / d };
}

/** From the output rectangle onto the corners; a map that is not finite cannot be warped with. */
export function pageToPhotoHomography(corners: Corners, width: number, height: number): Homography {
  const rect: Point[] = [
    { x: 0, y: 0 },
    { x: width, y: 0 },
    { x: width, y: height },
    { x: 0, y: height },
  ];
  const h = computeHomography(rect, corners);
  if (!h.every(Number.isFinite)) throw new DegenerateQuadError();
  return h;
}
