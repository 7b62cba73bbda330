// Built-in tabs: one template per catalogue module, the default workspace, and the title rules.
import { moduleCatalogue, type CatalogueEntry } from "./catalogueStandIn";
import type { Tab } from "./tabModel";

function templateFor(entry: CatalogueEntry): Tab {
  return {
    id: entry.path,
    path: entry.path,
    title: entry.label,
    icon: entry.icon,
    notification: entry.unsynced > 0 ? { status: "pending", count: entry.unsynced } : { status: "synced" },
  };
}

export const moduleTabTemplates: ReadonlyMap<string, Tab> = new Map(
  moduleCatalogue.map((entry) => [entry.path, templateFor(entry)]),
);

export const defaultTabs: readonly Tab[] = [
  { id: "/ais", path: "/ais", title: "AIS", icon: "grid-3x3", notification: { status: "pending", count: 3 }, pinned: false },
  { id: "/finance", path: "/finance", title: "Finance Core", icon: "chart-area", notification: { status: "synced" }, pinned: false },
];

/** "-" and "_" become spaces and every word starts in upper case. */
export function prettifySegment(text: string): string {
  return text.replace(/[-_]/g, " ").replace(/(^|\s)(\S)/g, (_match, space: string, letter: string) => space + letter.toUpperCase());
}

/** A custom tab's default name: the last segment of its path. */
export function titleFromPath(path: string): string {
  const segment = path.split("/").filter((part) => part !== "").pop();
  return segment === undefined ? "Tab" : prettifySegment(segment);
}

export function catalogueEntryFor(path: string): CatalogueEntry | undefined {
  return moduleCatalogue.find((entry) => entry.path === path);
}

/** The name the route follower gives a module tab: the catalogue label, else the prettified path. */
export function titleForPath(path: string): string {
  return catalogueEntryFor(path)?.label ?? prettifySegment(path.replace(/^\//, ""));
}
