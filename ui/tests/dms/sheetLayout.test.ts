// @vitest-environment node
import { sheetLayout, widestTexts, windowStart } from "../../src/modules/dms/lib/sheetLayout";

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

describe("a window of a long sheet", () => {
  const merge = (row: number, rows: number) => ({ row, col: 0, rows, cols: 1 });
  it.each([
    ["no merge", [], 10, 10],
    ["an area ending above the window", [merge(2, 3)], 10, 10],
    ["an area starting at the window", [merge(10, 4)], 10, 10],
    ["an area reaching into the window brings its first row", [merge(7, 4)], 10, 7],
    ["and an area reaching that row brings its own", [merge(7, 4), merge(5, 3)], 10, 5],
    ["in whatever order the areas come", [merge(5, 3), merge(7, 4)], 10, 5],
  ])("starts where %s says", (_, merges, first, start) => {
    expect(windowStart(merges, first)).toBe(start);
  });

  it("sizes each column by its longest cell that spans it alone", () => {
    const rows = sheetLayout({ rows: [["A very long merged title", "", ""], ["ab", "abcd", "a"], ["abc", "", "xyz"]], merges: [{ row: 0, col: 0, rows: 1, cols: 3 }], widths: [] });
    expect(widestTexts(rows, 3)).toEqual(["abc", "abcd", "xyz"]);
  });
});
