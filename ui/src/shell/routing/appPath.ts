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

/** Reads a JSON value from local storage; absent, unreadable or corrupt counts as the fallback. */
export function readStoredJson<T>(key: string, fallback: T, accept: (value: unknown) => value is T): T {
  try {
    const text = localStorage.getItem(key);
    if (text === null) return fallback;
    const value: unknown = JSON.parse(text);
    return accept(value) ? value : fallback;
  } catch {
    return fallback;
  }
}
