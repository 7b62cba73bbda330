// The tab workspace as the strip holds it in memory.
import type { TabGroup } from "../../bridge";
import { COLOURS } from "../../kit/tokens";

export type { TabGroup };

export interface TabNotification {
  status: "synced" | "pending";
  count?: number;
}

export interface Tab {
  id: string;
  path: string;
  title: string;
  /** A lucide icon name; icons are never stored with the workspace. */
  icon?: string;
  notification: TabNotification;
  pinned?: boolean;
  groupId?: string;
  customTitle?: string;
  isCustom?: boolean;
}

export interface ClosedTab {
  path: string;
  title: string;
  closedAt: number;
}

export interface TabsWorkspace {
  tabs: Tab[];
  activePath: string | null;
  closed: ClosedTab[];
  groups: TabGroup[];
}

export const MAX_CLOSED_TABS = 10;

export const tabGroupColors = [COLOURS.muted, COLOURS.blue500, COLOURS.green500, COLOURS.yellow500, COLOURS.red500, COLOURS.purple500] as const;

export const emptyWorkspace: TabsWorkspace = { tabs: [], activePath: null, closed: [], groups: [] };

/** The name a tab is shown and recorded under. */
export function shownTitle(tab: Pick<Tab, "title" | "customTitle">): string {
  return tab.customTitle ?? tab.title;
}
