// @vitest-environment node
import { tabsReducer, type TabAction } from "../../src/shell/tabs/tabRules";
import { emptyWorkspace, type ClosedTab, type Tab, type TabsWorkspace } from "../../src/shell/tabs/tabModel";

const tab = (path: string, extra: Partial<Tab> = {}): Tab => ({
  id: path,
  path,
  title: path.slice(1).toUpperCase(),
  notification: { status: "synced" },
  ...extra,
});
const closed = (path: string, closedAt = 1): ClosedTab => ({ path, title: path.slice(1).toUpperCase(), closedAt });
const workspace = (paths: (string | Tab)[], extra: Partial<TabsWorkspace> = {}): TabsWorkspace => ({
  ...emptyWorkspace,
  tabs: paths.map((entry) => (typeof entry === "string" ? tab(entry) : entry)),
  ...extra,
});
const paths = (state: TabsWorkspace) => state.tabs.map((entry) => entry.path);
const run = (state: TabsWorkspace, ...actions: TabAction[]) => actions.reduce(tabsReducer, state);

describe("opening", () => {
  it.each([
    ["appends an unpinned tab", ["/a", tab("/p", { pinned: true })], tab("/b"), ["/a", "/p", "/b"]],
    ["puts a pinned tab after the last pinned", [tab("/p", { pinned: true }), "/a"], tab("/q", { pinned: true }), ["/p", "/q", "/a"]],
    ["ignores an open path", ["/a", "/b"], tab("/a", { title: "other" }), ["/a", "/b"]],
  ])("%s", (_name, start, opened, expected) => {
    const state = workspace(start, { activePath: "/a" });
    const next = tabsReducer(state, { type: "open", tab: opened });
    expect(paths(next)).toEqual(expected);
    expect(next.activePath).toBe("/a");
  });

  it("keeps the state itself when the path is open", () => {
    const state = workspace(["/a"]);
    expect(tabsReducer(state, { type: "open", tab: tab("/a") })).toBe(state);
  });

  it.each([
    ["a new path appends an active custom tab", ["/a"], "/a/x", ["/a", "/a/x"], true],
    ["an open path only becomes active", ["/a", "/a/x"], "/a/x", ["/a", "/a/x"], false],
  ])("custom: %s", (_name, start, path, expected, created) => {
    const next = tabsReducer(workspace(start, { activePath: "/a" }), { type: "openCustom", path, title: "X", now: 77 });
    expect(paths(next)).toEqual(expected);
    expect(next.activePath).toBe(path);
    expect(next.tabs.some((entry) => entry.id === "custom-77" && entry.isCustom && !entry.pinned)).toBe(created);
  });
});

describe("closing one tab", () => {
  it.each([
    ["the active tab activates the last remaining", ["/a", "/b", "/c"], "/a", "/a", "/c"],
    ["the only tab leaves none active", ["/a"], "/a", "/a", null],
    ["another tab keeps the active path", ["/a", "/b"], "/a", "/b", "/a"],
    ["a pinned tab closes too", [tab("/p", { pinned: true }), "/a"], "/p", "/p", "/a"],
  ])("%s", (_name, start, active, closing, expectedActive) => {
    const next = tabsReducer(workspace(start, { activePath: active }), { type: "close", path: closing, now: 5 });
    expect(paths(next)).not.toContain(closing);
    expect(next.activePath).toBe(expectedActive);
    expect(next.closed[0]).toEqual({ path: closing, title: closing.slice(1).toUpperCase(), closedAt: 5 });
  });

  it("records the custom title and moves an older entry of the path to the top", () => {
    const start = workspace([tab("/a", { customTitle: "Mine" })], { closed: [closed("/b"), closed("/a")] });
    const next = tabsReducer(start, { type: "close", path: "/a", now: 9 });
    expect(next.closed).toEqual([{ path: "/a", title: "Mine", closedAt: 9 }, closed("/b")]);
  });

  it("keeps at most ten entries, dropping the oldest", () => {
    const history = Array.from({ length: 10 }, (_v, index) => closed(`/old${index}`));
    const next = tabsReducer(workspace(["/a"], { closed: history }), { type: "close", path: "/a", now: 1 });
    expect(next.closed.map((entry) => entry.path)).toEqual(["/a", ...history.slice(0, 9).map((entry) => entry.path)]);
  });

  it("closing a path that is not open changes nothing", () => {
    const state = workspace(["/a"], { activePath: "/a" });
    expect(tabsReducer(state, { type: "close", path: "/zz", now: 1 })).toBe(state);
  });
});

describe("closing several tabs", () => {
  const pinned = tab("/p", { pinned: true });

  it("close others keeps pinned tabs, activates the path, keeps older duplicates", () => {
    const start = workspace([pinned, "/a", "/b", "/c"], { activePath: "/c", closed: [closed("/a", 0)] });
    const next = tabsReducer(start, { type: "closeOthers", path: "/b", now: 3 });
    expect(paths(next)).toEqual(["/p", "/b"]);
    expect(next.activePath).toBe("/b");
    expect(next.closed).toEqual([closed("/a", 3), closed("/c", 3), closed("/a", 0)]);
  });

  it.each([
    ["left of the active tab: the used tab becomes active", "/a", "/c", ["/a", "/q"], "/q"],
    ["the active tab itself: the active path stays", "/a", "/a", ["/a", "/q"], "/a"],
    ["a tab not open: nothing", "/zz", "/c", ["/a", "/b", "/q", "/c"], "/c"],
  ])("close to right, %s", (_name, used, active, expected, expectedActive) => {
    const start = workspace(["/a", "/b", tab("/q", { pinned: true }), "/c"], { activePath: active });
    const next = tabsReducer(start, { type: "closeToRight", path: used, now: 1 });
    expect(paths(next)).toEqual(expected);
    expect(next.activePath).toBe(expectedActive);
  });

  it("close to right on the last unpinned tab left of the active makes it active", () => {
    const start = workspace(["/a", "/b", "/c"], { activePath: "/c" });
    const next = tabsReducer(start, { type: "closeToRight", path: "/a", now: 1 });
    expect(next.activePath).toBe("/a");
    expect(next.closed.map((entry) => entry.path)).toEqual(["/b", "/c"]);
  });

  it("trims the history to ten after several closes", () => {
    const many = Array.from({ length: 12 }, (_v, index) => `/t${index}`);
    const next = tabsReducer(workspace(["/keep", ...many]), { type: "closeOthers", path: "/keep", now: 1 });
    expect(next.closed.map((entry) => entry.path)).toEqual(many.slice(0, 10));
  });
});

describe("reopening", () => {
  it.each([
    ["removes the newest entry", [closed("/a"), closed("/b")], ["/b"]],
    ["leaves an empty history as is", [], []],
  ])("%s", (_name, history, expected) => {
    const next = tabsReducer(workspace([], { closed: history }), { type: "reopenClosed" });
    expect(next.closed.map((entry) => entry.path)).toEqual(expected);
  });
});

describe("pinning", () => {
  it.each([
    ["pinning makes the tab the last pinned", [tab("/p", { pinned: true }), "/a", "/b"], "/b", ["/p", "/b", "/a"]],
    ["unpinning makes the tab the first unpinned", [tab("/p", { pinned: true }), tab("/q", { pinned: true }), "/a"], "/p", ["/q", "/p", "/a"]],
  ])("%s", (_name, start, path, expected) => {
    expect(paths(tabsReducer(workspace(start), { type: "togglePin", path }))).toEqual(expected);
  });
});

describe("renaming and groups", () => {
  it.each([
    ["sets the trimmed title", "  New  ", "New"],
    ["clears it when blank", "   ", undefined],
  ])("rename %s", (_name, title, expected) => {
    const next = tabsReducer(workspace([tab("/a", { customTitle: "Old" })]), { type: "rename", path: "/a", title });
    expect(next.tabs[0].customTitle).toBe(expected);
  });

  const group = { id: "g1", name: "Work", color: "#6b7280", collapsed: false };

  it.each([
    ["renames to the trimmed name", " Play ", "Play"],
    ["keeps the name when blank", "  ", "Work"],
  ])("group %s", (_name, name, expected) => {
    const next = run(workspace([]), { type: "addGroup", group }, { type: "renameGroup", id: "g1", name });
    expect(next.groups).toEqual([{ ...group, name: expected }]);
  });

  it("assigns, removes and toggles without deleting the group", () => {
    const start = run(workspace(["/a"]), { type: "addGroup", group }, { type: "assignGroup", path: "/a", groupId: "g1" });
    expect(start.tabs[0].groupId).toBe("g1");
    const next = run(start, { type: "removeFromGroup", path: "/a" }, { type: "toggleGroup", id: "g1" });
    expect(next.tabs[0]).not.toHaveProperty("groupId");
    expect(next.groups).toEqual([{ ...group, collapsed: true }]);
  });

  it.each<[string, TabAction]>([
    ["pin", { type: "togglePin", path: "/zz" }],
    ["rename", { type: "rename", path: "/zz", title: "x" }],
    ["focus", { type: "focus", path: "/zz" }],
    ["assign", { type: "assignGroup", path: "/zz", groupId: "g1" }],
    ["ungroup", { type: "removeFromGroup", path: "/zz" }],
    ["toggle an unknown group", { type: "toggleGroup", id: "nope" }],
  ])("%s on something not there changes nothing", (_name, action) => {
    const state = workspace(["/a"], { activePath: "/a" });
    expect(tabsReducer(state, action)).toBe(state);
  });

  it("focus activates an open tab without adding one", () => {
    const next = tabsReducer(workspace(["/a", "/b"], { activePath: "/a" }), { type: "focus", path: "/b" });
    expect(paths(next)).toEqual(["/a", "/b"]);
    expect(next.activePath).toBe("/b");
  });
});
