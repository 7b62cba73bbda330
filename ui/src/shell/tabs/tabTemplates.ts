// Built-in tabs: one template per catalogue module, the default workspace, and the title rules.
import { moduleCatalogue, prettifySegment, type CatalogueEntry } from "../catalogue";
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

/** A custom tab's default name: the last segment of its path. */
export function titleFromPath(path: string): string {
  const segment = path.split("/").filter((part) => part !== "").pop();
  return segment === undefined ? "Tab" : prettifySegment(segment);
}
