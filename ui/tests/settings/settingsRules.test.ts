// @vitest-environment node
import { filterNav, NAV_GROUPS } from "../../src/settings/navigation";
import { toggled } from "../../src/kit/sets";
import { effectivePermissions, ROLE_DEFAULTS } from "../../src/settings/permissionCatalogue";
import { SHORTCUTS } from "../../src/settings/sampleData";
import { filterShortcuts, groupBySection } from "../../src/settings/shortcutSearch";
import { fillPercent, formatMegabytes, percentUsed } from "../../src/settings/storageFigures";
import { nameInitials, profileInitials } from "../../src/settings/people";

describe("navigation search", () => {
  it.each([
    ["", ["Account", "Workspace", "Application", "System"], 13],
    ["sec", ["Account"], 1],
    ["  SEC ", ["Account"], 1],
    ["RO", ["Account", "Workspace"], 2],
    ["zzz", [], 0],
  ])("%j keeps groups %j with %i items", (query, groups, items) => {
    const result = filterNav(NAV_GROUPS, query);
    expect(result.map((g) => g.title)).toEqual(groups);
    expect(result.flatMap((g) => g.items)).toHaveLength(items);
  });
});

describe("role defaults and overrides", () => {
  it.each([
    ["owner", 25],
    ["admin", 25],
    ["accountant", 15],
    ["manager", 7],
    ["viewer", 5],
  ] as const)("%s holds %i of 25 by default", (role, count) => {
    expect(ROLE_DEFAULTS[role].size).toBe(count);
  });

  it("flips granted and refused keys and undoes a repeated override", () => {
    const once = toggled(new Set<string>(), "accounting:delete");
    expect(effectivePermissions("accountant", once).size).toBe(16);
    const revoke = toggled(once, "accounting:read");
    const effective = effectivePermissions("accountant", revoke);
    expect(effective.has("accounting:read")).toBe(false);
    expect(effective.size).toBe(15);
    expect(effectivePermissions("accountant", toggled(once, "accounting:delete")).size).toBe(15);
  });
});

describe("shortcut search", () => {
  it.each([
    ["⌘k", ["Open command menu"]],
    ["⌘K", ["Open command menu"]],
    ["ZOOM", ["Zoom in", "Zoom out", "Reset zoom"]],
    ["gh", ["Home"]],
  ])("%j finds %j", (query, labels) => {
    expect(filterShortcuts(SHORTCUTS, query).map((s) => s.label)).toEqual(labels);
  });

  it("orders sections by their first remaining row", () => {
    const rows = filterShortcuts(SHORTCUTS, "tab");
    expect(groupBySection(rows).map((g) => g.section)).toEqual(["General"]);
    expect(groupBySection(SHORTCUTS).map((g) => g.section)).toEqual(["General", "Navigation", "Editing", "View"]);
  });
});

describe("storage figures", () => {
  it.each([
    [1140, "1.11 GB"],
    [5120, "5.00 GB"],
    [1024, "1.00 GB"],
    [1023, "1023 MB"],
    [94, "94 MB"],
  ])("%i MB shows as %j", (mb, text) => {
    expect(formatMegabytes(mb)).toBe(text);
  });

  it("rounds the share used and caps a bar at full", () => {
    expect(percentUsed(1140, 5120)).toBe("22% used");
    expect(fillPercent(200, 100)).toBe(100);
    expect(fillPercent(1, 0)).toBe(0);
  });
});

describe("initials", () => {
  it.each([
    ["Karim Benali", "KB"],
    ["  yacine   el meziane ", "YE"],
    ["Sara", "S"],
  ])("member %j gives %j", (name, initials) => {
    expect(nameInitials(name)).toBe(initials);
  });

  it.each([
    ["Amina", "amina_h", "AM"],
    ["", "amina_h", "AM"],
    ["", "", "??"],
  ])("profile (%j, %j) gives %j", (display, user, initials) => {
    expect(profileInitials(display, user)).toBe(initials);
  });
});
