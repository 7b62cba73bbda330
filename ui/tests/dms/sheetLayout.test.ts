import { sheetLayout } from "../../src/modules/dms/lib/sheetLayout";

const cells = (rows: string[][], merges: Array<[number, number, number, number]>) =>
  sheetLayout({ rows, merges: merges.map(([row, col, r, c]) => ({ row, col, rows: r, cols: c })), widths: [] }).map((row) =>
    row.map((cell) => `${cell.text}@${cell.col}${cell.rowSpan > 1 || cell.colSpan > 1 ? `:${cell.rowSpan}x${cell.colSpan}` : ""}`),
  );

describe("sheetLayout", () => {
  it.each([
    ["no merge", [["a", "b"], ["c", "d"]], [], [["a@0", "b@1"], ["c@0", "d@1"]]],
    ["a title across three columns", [["T", "", ""], ["x", "y", "z"]], [[0, 0, 1, 3]], [["T@0:1x3"], ["x@0", "y@1", "z@2"]]],
    ["a block of 2×2 in the middle", [["a", "b", "c"], ["d", "e", "f"], ["g", "h", "i"]], [[1, 1, 2, 2]], [["a@0", "b@1", "c@2"], ["d@0", "e@1:2x2"], ["g@0"]]],
    ["an area overlapping an earlier one is left out", [["a", "b"], ["c", "d"]], [[0, 0, 2, 1], [1, 0, 1, 2]], [["a@0:2x1", "b@1"], ["d@1"]]],
  ] as const)("%s", (_, rows, merges, expected) => {
    expect(cells(rows.map((row) => [...row]), merges.map((m) => [...m] as [number, number, number, number]))).toEqual(expected);
  });
});
