// The rules behind the window's right-click menu: which paths count as recent, which modules
// it offers, and which right clicks it leaves to the web view.
import {
  Box,
  ChartArea,
  LayoutGrid,
  Shield,
  Sparkles,
  Users,
  type LucideIcon,
} from "lucide-react";

export interface MenuModule {
  label: string;
  path: string;
  icon: LucideIcon;
}

export const menuModules: readonly MenuModule[] = [
  { label: "Dashboard", path: "/dashboard", icon: LayoutGrid },
  { label: "Finance", path: "/finance", icon: ChartArea },
  { label: "HR", path: "/hr", icon: Users },
  { label: "Inventory", path: "/inventory", icon: Box },
  { label: "Security", path: "/security", icon: Shield },
  { label: "AI Studio", path: "/ais", icon: Sparkles },
];

export const MAX_RECENT_PATHS = 6;
export const MAX_RECENT_MODULES = 4;

/** The recent paths after visiting `path`: it goes first, once; home is not recorded. */
export function visitPath(recent: readonly string[], path: string): string[] {
  if (path === "/") return [...recent];
  return [path, ...recent.filter((entry) => entry !== path)].slice(0, MAX_RECENT_PATHS);
}

export function recentModules(recent: readonly string[], currentPath: string, modules: readonly MenuModule[]): MenuModule[] {
  return recent
    .filter((path) => path !== currentPath)
    .flatMap((path) => modules.filter((module) => module.path === path))
    .slice(0, MAX_RECENT_MODULES);
}

/** Right clicks in text fields keep the web view's own menu (copy, paste, spelling). */
export function keepsNativeMenu(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target.closest("input, textarea, select")) return true;
  return target instanceof HTMLElement && target.isContentEditable;
}
