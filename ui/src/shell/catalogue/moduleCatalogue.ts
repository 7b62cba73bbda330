// The modules the tab strip knows: title, icon, path and pending count of each.
import {
  ChartColumn,
  Layers,
  MessageCircle,
  Receipt,
  Truck,
  UsersRound,
  Warehouse,
  type LucideIcon,
} from "lucide-react";

export interface CatalogueEntry {
  id: string;
  label: string;
  path: string;
  icon: LucideIcon;
  /** The lucide name of `icon`. */
  iconName: string;
  unsynced: number;
}

export const moduleCatalogue: readonly CatalogueEntry[] = [
  { id: "finance", label: "Finance Core", path: "/finance", icon: Receipt, iconName: "receipt", unsynced: 6 },
  { id: "hr", label: "HR & Payroll", path: "/hr", icon: UsersRound, iconName: "users-round", unsynced: 22 },
  { id: "inventory", label: "Inventory", path: "/inventory", icon: Warehouse, iconName: "warehouse", unsynced: 0 },
  { id: "sales", label: "Sales & CRM", path: "/sales", icon: ChartColumn, iconName: "chart-column", unsynced: 0 },
  { id: "logistics", label: "Logistics", path: "/logistics", icon: Truck, iconName: "truck", unsynced: 2 },
  { id: "t2racker", label: "T2 Tracker", path: "/t2racker", icon: Truck, iconName: "truck", unsynced: 2 },
  { id: "assets", label: "Asset Mgmt", path: "/assets", icon: Layers, iconName: "layers", unsynced: 9 },
  { id: "ais", label: "accounting ", path: "/ais", icon: Receipt, iconName: "receipt", unsynced: 6 },
  { id: "dms", label: "document management", path: "/dms", icon: MessageCircle, iconName: "message-circle", unsynced: 0 },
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
