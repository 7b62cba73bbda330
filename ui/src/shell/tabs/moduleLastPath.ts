// The last path visited below each module root, shared by all companies and kept across runs.
import { atom } from "../state/jotai";
import { isSafeAppPath } from "../routing/appPath";

export const MODULE_LAST_PATH_KEY = "moduleLastPath";

/** Stored values that are not safe in-app paths, and corrupt JSON, count as absent. */
export function readModuleLastPaths(): Record<string, string> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(localStorage.getItem(MODULE_LAST_PATH_KEY) ?? "{}");
  } catch {
    return {};
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return {};
  return Object.fromEntries(
    Object.entries(parsed).filter(([root, path]) => isSafeAppPath(root) && isSafeAppPath(path)),
  ) as Record<string, string>;
}

const lastPathsAtom = atom<Record<string, string>>(readModuleLastPaths());

export const moduleLastPathAtom = atom(
  (get) => get(lastPathsAtom),
  (get, set, { root, path }: { root: string; path: string }) => {
    const current = get(lastPathsAtom);
    if (current[root] === path) return;
    const next = { ...current, [root]: path };
    set(lastPathsAtom, next);
    try {
      localStorage.setItem(MODULE_LAST_PATH_KEY, JSON.stringify(next));
    } catch {
      // A full or unavailable storage only loses the memory of the last page.
    }
  },
);
