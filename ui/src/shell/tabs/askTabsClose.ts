// Closing tabs while a write made from a page one of them shows runs or may have been stored asks first.
import { mayLeave, writesHeldFrom } from "../api";
import { i18n } from "../i18n";
import { tabShowsPath } from "./routeTabs";
import type { Tab } from "./tabModel";

/** Closes `tabs` with `close`: at once when no write is held from their pages, else after the user says so. */
export function closeTabsAsked(tabs: readonly Tab[], close: () => void): void {
  const from = (path: string) => tabs.some((tab) => tabShowsPath(tab, path));
  if (writesHeldFrom(from).length === 0) close();
  else void mayLeave(i18n.t, "closeTab", from).then((go) => go && close());
}

/** The tabs that closing the others of `tab`, or those to its right, closes. */
export function tabsClosedBeside(tabs: readonly Tab[], tab: Tab, side: "others" | "right"): Tab[] {
  const at = tabs.findIndex((candidate) => candidate.path === tab.path);
  return tabs.filter((candidate, index) => (side === "others" ? candidate.path !== tab.path : index > at));
}
