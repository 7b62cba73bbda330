// The modules the tab strip knows: title, icon, path and pending count of each.
export interface CatalogueEntry {
  id: string;
  label: string;
  path: string;
  /** A lucide icon name. */
  icon: string;
  unsynced: number;
}

export const moduleCatalogue: readonly CatalogueEntry[] = [
  { id: "finance", label: "Finance Core", path: "/finance", icon: "receipt", unsynced: 6 },
  { id: "hr", label: "HR & Payroll", path: "/hr", icon: "users-round", unsynced: 22 },
  { id: "inventory", label: "Inventory", path: "/inventory", icon: "warehouse", unsynced: 0 },
  { id: "sales", label: "Sales & CRM", path: "/sales", icon: "chart-column", unsynced: 0 },
  { id: "logistics", label: "Logistics", path: "/logistics", icon: "truck", unsynced: 2 },
  { id: "t2racker", label: "T2 Tracker", path: "/t2racker", icon: "truck", unsynced: 2 },
  { id: "assets", label: "Asset Mgmt", path: "/assets", icon: "layers", unsynced: 9 },
  { id: "ais", label: "accounting ", path: "/ais", icon: "receipt", unsynced: 6 },
  { id: "dms", label: "document management", path: "/dms", icon: "message-circle", unsynced: 0 },
];

export function catalogueEntryFor(path: string): CatalogueEntry | undefined {
  return moduleCatalogue.find((entry) => entry.path === path);
}

/** "fiscal-year" → "Fiscal Year": dashes and underscores become spaces, every word capitalised. */
export function prettifySegment(segment: string): string {
  return segment
    .replace(/[-_]/g, " ")
    .split(" ")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1))
    .join(" ");
}

/**
 * The title a tab for `path` gets when nothing else names it: the catalogue's label, else
 * the path's last segment made readable ("Tab" for a path without segments).
 */
export function titleForPath(path: string): string {
  const entry = catalogueEntryFor(path);
  if (entry) return entry.label;
  const segments = path.split("?")[0].split("/").filter(Boolean);
  const last = segments[segments.length - 1];
  return last ? prettifySegment(last) : "Tab";
}
