// Pure rules of the module sidebar.
import { sidebarModules, type LocalizedLabel, type SidebarItem, type SidebarModule } from "./sidebarConfig";

export function moduleForPath(path: string): SidebarModule | null {
  if (path.startsWith("/dms")) return sidebarModules.documents;
  if (path.startsWith("/ais")) return sidebarModules.accounting;
  if (path.startsWith("/stock")) return sidebarModules.inventory;
  return null;
}

export function itemTarget(module: SidebarModule, item: SidebarItem): string {
  return module.link + item.to;
}

/** The module's home link is current only on itself; any other link on its path and below. */
export function isItemCurrent(module: SidebarModule, item: SidebarItem, path: string): boolean {
  const target = itemTarget(module, item);
  if (item.to === "" || item.to === "/") return path === target;
  return path === target || path.startsWith(`${target}/`);
}

export function labelIn(label: LocalizedLabel, language: string | undefined): string {
  const code = (language || "en") as keyof LocalizedLabel;
  return label[code] ?? label.en;
}

export function sidebarCollapsedKey(companyId: string, moduleKey: string): string {
  return `sidebar_collapsed:${companyId}:${moduleKey}`;
}

export function collapsedPrefKey(moduleKey: string): string {
  return `sidebar_collapsed:${moduleKey}`;
}

export function readLocalCollapsed(companyId: string | null, moduleKey: string): boolean {
  if (!companyId) return false;
  try {
    return localStorage.getItem(sidebarCollapsedKey(companyId, moduleKey)) === "true";
  } catch {
    return false;
  }
}

export function writeLocalCollapsed(companyId: string, moduleKey: string, collapsed: boolean): void {
  try {
    localStorage.setItem(sidebarCollapsedKey(companyId, moduleKey), String(collapsed));
  } catch {
    // the company preference still keeps the choice
  }
}
