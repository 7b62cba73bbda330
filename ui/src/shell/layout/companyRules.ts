// Pure rules of the main layout: company changes, the last route of a company, and which
// routes are remembered.
import type { UiPrefs } from "../../bridge";
import { isSafeAppPath, showsSidebar } from "../routing";

export const LAST_ROUTE_PREF = "last_route";

/** "first": a company is set where there was none; "switch": one company left for another value. */
export type CompanyTransition = "none" | "first" | "switch";

export function companyTransition(previous: string | null, next: string | null): CompanyTransition {
  if (previous === next) return "none";
  return previous === null ? "first" : "switch";
}

/** Whether a change may still lead to a stored route: a switch goes home first, a first company only from home. */
export function mayRestoreRoute(transition: CompanyTransition, pathAtChange: string): boolean {
  return transition === "switch" || (transition === "first" && pathAtChange === "/");
}

/** The stored route to go back to, only while the window shows the home page. */
export function lastRouteToRestore(prefs: UiPrefs, pathAtChange: string): string | null {
  const route = prefs[LAST_ROUTE_PREF];
  if (pathAtChange !== "/" || !isSafeAppPath(route) || route === "/") return null;
  return route;
}

/** The route to remember for a location, or null for home and the settings pages. */
export function routeToRemember(pathname: string, search: string): string | null {
  return showsSidebar(pathname) ? pathname + search : null;
}
