// @vitest-environment node
import { flippedSign, navigationKey } from "../../src/modules/ais/shared/gridNavigation";
import type { NavigationInput } from "../../src/modules/ais/shared/gridNavigation";

const at = (more: Partial<NavigationInput>): NavigationInput => ({
  row: 1,
  col: 2,
  key: "Enter",
  shift: false,
  value: "",
  caretStart: 0,
  caretEnd: 0,
  rowCount: 3,
  editable: true,
  atStart: false,
  ...more,
});

describe("the grids' shared navigation", () => {
  it.each([
    ["Enter goes to the next cell", {}, { prevent: true, focus: { row: 1, col: 3, mode: "select" } }],
    ["Enter on a row's last cell wraps to the next row", { col: 4 }, { prevent: true, focus: { row: 2, col: 0, mode: "select" } }],
    ["Tab past the grid's last cell goes nowhere", { key: "Tab", row: 2, col: 4 }, { prevent: true, focus: undefined }],
    ["Shift+Tab goes back across rows", { key: "Tab", shift: true, col: 0 }, { prevent: true, focus: { row: 0, col: 4, mode: "select" } }],
    ["ArrowRight inside the text moves the caret", { key: "ArrowRight", value: "150", caretStart: 1, caretEnd: 1 }, { prevent: false }],
    ["ArrowRight at the text's end goes to the next cell's start", { key: "ArrowRight", value: "150", caretStart: 3, caretEnd: 3 }, { prevent: true, focus: { row: 1, col: 3, mode: "start" } }],
    ["ArrowLeft on a read-only cell goes to the previous cell's end", { key: "ArrowLeft", editable: false, value: "x", caretStart: 1 }, { prevent: true, focus: { row: 1, col: 1, mode: "end" } }],
    ["Shift+ArrowLeft at the first row's start leaves the grid", { key: "ArrowLeft", shift: true, row: 0, atStart: true }, { prevent: true, toStart: true }],
    ["Shift+ArrowLeft at a later row's start stays in the grid", { key: "ArrowLeft", shift: true, atStart: true }, { prevent: true, focus: { row: 1, col: 1, mode: "select" } }],
    ["any other key is the grid's own", { key: "ArrowDown" }, null],
  ] as const)("%s", (_name, more, outcome) => {
    expect(navigationKey(at(more))).toEqual(outcome);
  });

  it.each([
    ["150", 3, "-", { text: "-150", caret: 4 }],
    ["-150", 4, "+", { text: "150", caret: 3 }],
    ["-150", 4, "-", { text: "150", caret: 3 }],
    ["150", 3, "+", null],
  ] as const)("%s with %s then %s", (value, caret, key, flipped) => {
    expect(flippedSign(value, caret, key)).toEqual(flipped);
  });
});
