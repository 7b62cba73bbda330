// Closing tabs while a write made from one of them runs or may have been stored asks first.
import { mayLeave, writesHeldFrom } from "../api";
import { i18n } from "../i18n";
import type { Tab } from "./tabModel";

const pageOf = (tabPath: string) => tabPath.split(/[?#]/)[0];

/** Closes the tabs at `paths` with `close`: at once when no write is held from them, else after the user says so. */
export function closeTabsAsked(paths: readonly string[], close: () => void): void {
  const pages = new Set(paths.map(pageOf));
  const from = (path: string) => pages.has(path);
  if (writesHeldFrom(from).length === 0) close();
  else void mayLeave(i18n.t, "closeTab", from).then((go) => go && close());
}

/** The paths that closing the others of `tab`, or those to its right, closes. */
export function pathsClosedBeside(tabs: readonly Tab[], tab: Tab, side: "others" | "right"): string[] {
  const at = tabs.findIndex((candidate) => candidate.path === tab.path);
  return tabs.filter((candidate, index) => (side === "others" ? candidate.path !== tab.path : index > at)).map((candidate) => candidate.path);
}
