// Stand-in for the module catalogue until the shell's catalogue module provides it.
export interface CatalogueEntry {
  id: string;
  label: string;
  path: string;
  icon: string;
  unsynced: number;
}

export const moduleCatalogue: CatalogueEntry[] = [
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

/** A stored path may be navigated to only when it starts with exactly one "/". */
export function isSafeAppPath(path: unknown): path is string {
  return typeof path === "string" && path.startsWith("/") && !path.startsWith("//");
}
