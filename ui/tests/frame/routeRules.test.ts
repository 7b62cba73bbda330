// @vitest-environment node
import { titleForPath } from "../../src/shell/catalogue";
import { companyTransition, lastRouteToRestore, routeToRemember } from "../../src/shell/layout/companyRules";
import { fileToRoutePath, isErrorPageKey, isSafeAppPath, showsSidebar } from "../../src/shell/routing";

describe("fileToRoutePath", () => {
  it.each([
    ["./pages/index.tsx", ""],
    ["./pages/accounts/index.tsx", "/accounts"],
    ["./pages/accounts/data.ts", "/accounts/data"],
    ["./pages/test/projects/[projectId]/tasks/[taskId].tsx", "/test/projects/:projectId/tasks/:taskId"],
    ["./pages/test/optional/[[id]].tsx", "/test/optional/:id?"],
    ["./pages/test/docs/[...slug].tsx", "/test/docs/*"],
    ["./pages/test/invoices/[id]/index.tsx", "/test/invoices/:id"],
    ["./pages/places/index copy.tsx", "/places/index copy"],
    ["./pages/accounts/components/AccountDetail copy 2.tsx", "/accounts/components/AccountDetail copy 2"],
    ["./pages/scan/api/index.ts", "/scan/api"],
    // only the leading pages folder is the tree's root; a nested "pages" folder is a segment
    ["./pages/reports/pages/summary.tsx", "/reports/pages/summary"],
    ["./pages/pagesetup/index.tsx", "/pagesetup"],
  ])("%s → %j", (key, path) => {
    expect(fileToRoutePath(key)).toBe(path);
  });

  it.each([
    ["./pages/error/index.tsx", true],
    ["./pages/error/components/Panel.tsx", true],
    ["./pages/errors/index.tsx", false],
    ["./pages/test/error/index.tsx", false],
  ])("error page key %s: %s", (key, excluded) => {
    expect(isErrorPageKey(key)).toBe(excluded);
  });
});

describe("isSafeAppPath", () => {
  it.each([
    ["/ais/entries?page=2", true],
    ["/", true],
    ["//evil.example/x", false],
    ["/\\evil.example", false],
    ["https://evil.example/", false],
    ["javascript:alert(1)", false],
    ["ais/entries", false],
    ["", false],
    [null, false],
    [42, false],
  ])("%j → %s", (value, safe) => {
    expect(isSafeAppPath(value)).toBe(safe);
  });
});

describe("showsSidebar and remembered routes", () => {
  it.each([
    ["/", "", false, null],
    ["/settings", "", false, null],
    ["/settings/profile", "", false, null],
    ["/ais/entries", "?page=2", true, "/ais/entries?page=2"],
    ["/dms", "", true, "/dms"],
    ["/cms", "", true, "/cms"],
  ])("%s%s: sidebar %s, remembered %j", (path, search, sidebar, remembered) => {
    expect(showsSidebar(path)).toBe(sidebar);
    expect(routeToRemember(path, search)).toBe(remembered);
  });
});

describe("company transitions and last route", () => {
  it.each([
    [null, null, "none"],
    [null, "c1", "first"],
    ["c1", "c1", "none"],
    ["c1", "c2", "switch"],
    ["c1", null, "switch"],
  ] as const)("%s → %s is %s", (previous, next, transition) => {
    expect(companyTransition(previous, next)).toBe(transition);
  });

  it.each([
    [{ last_route: "/ais/entries?page=2" }, "/", "/ais/entries?page=2"],
    [{ last_route: "/ais/entries" }, "/dms", null],
    [{ last_route: "/" }, "/", null],
    [{ last_route: "" }, "/", null],
    [{}, "/", null],
    [{ last_route: 7 }, "/", null],
    [{ last_route: "//evil.example" }, "/", null],
    [{ last_route: "https://evil.example" }, "/", null],
  ])("prefs %j at %s → %j", (prefs, pathAtChange, route) => {
    expect(lastRouteToRestore(prefs, pathAtChange)).toBe(route);
  });
});

describe("titleForPath", () => {
  it.each([
    ["/ais", "accounting "],
    ["/finance", "Finance Core"],
    ["/stock", "Stock"],
    ["/fiscal-year", "Fiscal Year"],
    ["/ais/trial_balance", "Trial Balance"],
    ["/", "Tab"],
  ])("%s → %j", (path, title) => {
    expect(titleForPath(path)).toBe(title);
  });
});
