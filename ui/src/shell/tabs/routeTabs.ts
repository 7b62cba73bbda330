// How the tab list follows the route: which tab a path opens, which one it activates, where a
// tab click or a close from the strip leads.
import type { Tab } from "./tabModel";
import { catalogueEntryFor, titleForPath } from "../catalogue";
import { moduleTabTemplates } from "./tabTemplates";

/** "/" followed by the path's first segment, or "/" when it has none. */
export function moduleRootOf(path: string): string {
  const first = path.split("/").find((segment) => segment !== "");
  return first === undefined ? "/" : `/${first}`;
}

export function isAtOrBelow(path: string, base: string): boolean {
  return path === base || path.startsWith(`${base}/`);
}

/** A custom tab stands for its exact path only; any other tab for its path and what lies below. */
export function tabShowsPath(tab: Tab, path: string): boolean {
  return tab.isCustom ? tab.path === path : isAtOrBelow(path, tab.path);
}

/** The tab a visit of `path` opens, or null when none is needed. */
export function tabToOpenFor(path: string, tabs: readonly Tab[]): Tab | null {
  const exact = moduleTabTemplates.get(path);
  if (exact) return exact;
  const root = moduleRootOf(path);
  if (root === "/") return null;
  const template = moduleTabTemplates.get(root);
  if (template) return template;
  if (tabs.some((tab) => tab.path === root)) return null;
  const entry = catalogueEntryFor(root);
  const tab: Tab = { id: root, path: root, title: titleForPath(root), notification: { status: "synced" } };
  if (entry) tab.icon = entry.icon;
  return tab;
}

/** The path that should become active for `path`, or null when the active one is fine or none fits. */
export function tabToActivateFor(path: string, tabs: readonly Tab[], activePath: string | null): string | null {
  const active = tabs.find((tab) => tab.path === activePath);
  if (active && tabShowsPath(active, path)) return null;
  const pick =
    tabs.find((tab) => tab.isCustom && tab.path === path) ??
    tabs.find((tab) => tab.path === path) ??
    tabs
      .filter((tab) => !tab.isCustom && tabShowsPath(tab, path))
      .reduce<Tab | undefined>((best, tab) => (best && best.path.length >= tab.path.length ? best : tab), undefined);
  return pick && pick.path !== activePath ? pick.path : null;
}

/** Where a click on a module tab leads: back to the module's last page when that is elsewhere. */
export function tabClickTarget(tab: Tab, lastPaths: Readonly<Record<string, string>>, currentPath: string): string {
  if (!catalogueEntryFor(tab.path)) return tab.path;
  const last = lastPaths[tab.path];
  return last !== undefined && last !== tab.path && last !== currentPath ? last : tab.path;
}

/** After closing from the strip: leave a page whose own tab was closed. */
export function pathAfterStripClose(closedPath: string, currentPath: string, remaining: readonly Tab[]): string | null {
  if (currentPath !== closedPath) return null;
  return remaining.length > 0 ? remaining[remaining.length - 1].path : "/";
}
