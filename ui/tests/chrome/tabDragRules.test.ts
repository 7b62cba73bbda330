// @vitest-environment node
import { bucketKey, dragShifts, insertionIndex, reorderAfterDrop, type TabBox } from "../../src/shell/tabs/tabDragRules";
import type { Tab } from "../../src/shell/tabs/tabModel";

const tab = (path: string, extra: Partial<Tab> = {}): Tab => ({ id: path, path, title: path, notification: { status: "synced" }, ...extra });
// Four 100 px tabs 3 px apart.
const boxes: TabBox[] = ["/a", "/b", "/c", "/d"].map((path, index) => ({ path, left: index * 103, width: 100 }));

describe("tab dragging", () => {
  it.each([
    [{ pinned: true }, "P:_"],
    [{ pinned: false, groupId: "g" }, "N:g"],
    [{}, "N:_"],
  ])("bucket of %j is %s", (extra, key) => expect(bucketKey(extra)).toBe(key));

  it.each([
    ["left of everything", "/c", -50, 0],
    ["between a and b", "/c", 120, 1],
    ["past the last tab", "/a", 5_000, 3],
    ["over its own place", "/b", 150, 1],
  ])("insertion %s", (_name, dragged, x, expected) => {
    expect(insertionIndex(boxes, dragged, x)).toBe(expected);
  });

  it.each([
    ["c dragged to the front shifts a and b right", "/c", 0, { "/a": 103, "/b": 103 }],
    ["a dragged to the end shifts the others left", "/a", 3, { "/b": -103, "/c": -103, "/d": -103 }],
    ["staying in place shifts nothing", "/b", 1, {}],
  ])("%s", (_name, dragged, insertion, expected) => {
    expect(dragShifts(boxes, dragged, insertion, 100)).toEqual(expected);
  });

  const list = [tab("/p", { pinned: true }), tab("/a"), tab("/g1", { groupId: "g" }), tab("/b"), tab("/c")];
  it.each([
    ["moves within the bucket, others keep their places", "/c", 0, ["/p", "/c", "/g1", "/a", "/b"]],
    ["past the end goes last in the bucket", "/a", 99, ["/p", "/b", "/g1", "/c", "/a"]],
    ["a negative index goes first", "/b", -4, ["/p", "/b", "/g1", "/a", "/c"]],
  ])("drop %s", (_name, dragged, insertion, expected) => {
    expect(reorderAfterDrop(list, dragged, insertion)?.map((entry) => entry.path)).toEqual(expected);
  });

  it.each([
    ["the same place", "/a", 0],
    ["an unknown tab", "/zz", 0],
  ])("dropping at %s writes nothing", (_name, dragged, insertion) => {
    expect(reorderAfterDrop(list, dragged, insertion)).toBeNull();
  });
});
