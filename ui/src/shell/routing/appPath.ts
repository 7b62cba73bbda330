// Rules for paths inside the main window.

/**
 * A stored path (last route, a module's last path, a tab) is followed only when it is an
 * absolute path of this app: exactly one leading "/", so "//host" or "https:..." never
 * leave the app.
 */
export function isSafeAppPath(value: unknown): value is string {
  return typeof value === "string" && value.startsWith("/") && !value.startsWith("//") && !value.includes("\\");
}

/** Whether the module sidebar shows for a path; also whether the path is remembered. */
export function showsSidebar(path: string): boolean {
  return path !== "/" && !path.startsWith("/settings");
}
