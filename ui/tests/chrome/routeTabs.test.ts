import { MODULE_LAST_PATH_KEY, readModuleLastPaths } from "../../src/shell/tabs/moduleLastPath";
import {
  moduleRootOf,
  pathAfterStripClose,
  tabClickTarget,
  tabToActivateFor,
  tabToOpenFor,
} from "../../src/shell/tabs/routeTabs";
import type { Tab } from "../../src/shell/tabs/tabModel";
import { titleFromPath } from "../../src/shell/tabs/tabTemplates";

const tab = (path: string, extra: Partial<Tab> = {}): Tab => ({
  id: path,
  path,
  title: path,
  notification: { status: "synced" },
  ...extra,
});

describe("route to tab", () => {
  it.each([
    ["/", "/"],
    ["/ais", "/ais"],
    ["/ais/accounts/x", "/ais"],
    ["", "/"],
  ])("module root of %j is %j", (path, root) => expect(moduleRootOf(path)).toBe(root));

  it.each([
    ["a catalogue path opens its template", "/dms/main", [], { path: "/dms", title: "document management", icon: "message-circle" }],
    ["an exact template", "/ais", [], { path: "/ais", title: "accounting " }],
    ["an unknown module gets a prettified title", "/cms/users", [], { path: "/cms", title: "Cms" }],
    ["a two-word module", "/my_new-thing/x", [], { path: "/my_new-thing", title: "My New Thing" }],
  ])("%s", (_name, path, tabs, expected) => {
    expect(tabToOpenFor(path, tabs)).toMatchObject(expected);
  });

  it.each([
    ["home", "/", []],
    ["an unknown module already open", "/cms/x", [tab("/cms")]],
  ])("opens nothing at %s", (_name, path, tabs) => expect(tabToOpenFor(path, tabs)).toBeNull());

  const ais = tab("/ais");
  const custom = tab("/ais/accounts", { isCustom: true, id: "custom-1" });
  const deep = tab("/ais/accounts/list", { isCustom: true, id: "custom-2" });
  it.each([
    ["the active module tab shows a page below it", "/ais/accounts", [ais, custom], "/ais", null],
    ["the active custom tab shows its own path", "/ais/accounts", [ais, custom], "/ais/accounts", null],
    ["a custom tab does not show paths below it", "/ais/accounts/x", [ais, custom], "/ais/accounts", "/ais"],
    ["the exact custom tab wins", "/ais/accounts", [ais, custom], "/dms", "/ais/accounts"],
    ["else the longest non-custom tab", "/ais/accounts/list/z", [ais, deep], null, "/ais"],
    ["nothing fits: the active path stays", "/hr", [ais], "/ais", null],
  ])("%s", (_name, path, tabs, active, expected) => {
    expect(tabToActivateFor(path, tabs, active)).toBe(expected);
  });
});

describe("tab clicks and closes", () => {
  it.each([
    ["from home goes to the module's last page", "/", "/ais/accounts"],
    ["on that page goes to the module root", "/ais/accounts", "/ais"],
  ])("a module tab click %s", (_name, current, expected) => {
    expect(tabClickTarget(tab("/ais"), { "/ais": "/ais/accounts" }, current)).toBe(expected);
  });

  it("a non-catalogue tab goes to its own path", () => {
    expect(tabClickTarget(tab("/cms"), { "/cms": "/cms/users" }, "/")).toBe("/cms");
  });

  it.each([
    ["the shown tab closed leads to the last remaining", "/a", "/a", [tab("/b"), tab("/c")], "/c"],
    ["the last tab closed leads home", "/a", "/a", [], "/"],
    ["another tab closed stays", "/a", "/a/x", [tab("/b")], null],
  ])("%s", (_name, closed, current, remaining, expected) => {
    expect(pathAfterStripClose(closed, current, remaining)).toBe(expected);
  });

  it.each([
    ["/ais/statement-templates", "Statement Templates"],
    ["/", "Tab"],
    ["/a//b_c/", "B C"],
  ])("titleFromPath(%j) is %j", (path, expected) => expect(titleFromPath(path)).toBe(expected));
});

describe("stored module paths", () => {
  it.each([
    ["corrupt JSON", "{oops", {}],
    ["an array", "[1]", {}],
    ["unsafe values", JSON.stringify({ "/ais": "//evil.example", "/dms": "/dms/tags", x: "/y", "/n": 3 }), { "/dms": "/dms/tags" }],
  ])("%s", (_name, raw, expected) => {
    localStorage.setItem(MODULE_LAST_PATH_KEY, raw);
    expect(readModuleLastPaths()).toEqual(expected);
  });
});
