// The workspace's stored form and its exchange with the host, one record per company.
import { invoke, type SerializedTab, type TabsState } from "../../bridge";
import { titleForPath } from "../catalogue";
import { reportKeyringFailure } from "../prefs";
import { isSafeAppPath } from "../routing/appPath";
import { MAX_CLOSED_TABS, type ClosedTab, type Tab, type TabGroup, type TabsWorkspace } from "./tabModel";
import { moduleTabTemplates } from "./tabTemplates";

export function toTabsState(workspace: TabsWorkspace): TabsState {
  return {
    open_tabs: workspace.tabs.map((tab) => ({
      id: tab.id,
      path: tab.path,
      pinned: tab.pinned ?? false,
      group_id: tab.groupId ?? null,
      custom_title: tab.customTitle ?? (tab.isCustom ? tab.title : null),
      is_custom: tab.isCustom ?? false,
    })),
    closed_history: workspace.closed
      .slice(0, MAX_CLOSED_TABS)
      .map((entry) => ({ path: entry.path, title: entry.title, closed_at: entry.closedAt })),
    active_path: workspace.activePath,
    groups: workspace.groups.map(({ id, name, color, collapsed }) => ({ id, name, color, collapsed })),
  };
}

function restoreTab(stored: SerializedTab): Tab {
  const isCustom = stored.is_custom ?? false;
  const customTitle = stored.custom_title ?? undefined;
  const template = moduleTabTemplates.get(stored.path);
  const base: Tab = template
    ? { ...template }
    : {
        id: stored.id,
        path: stored.path,
        title: isCustom && customTitle !== undefined ? customTitle : titleForPath(stored.path),
        notification: { status: "synced" },
      };
  const tab: Tab = { ...base, pinned: stored.pinned, isCustom };
  if (stored.group_id != null) tab.groupId = stored.group_id;
  if (customTitle !== undefined) tab.customTitle = customTitle;
  return tab;
}

/**
 * The cells a stored workspace gives back, or null when it holds no usable open tab (the
 * defaults apply then). Tabs and history entries whose path may not be navigated to are left out.
 */
export function fromTabsState(state: TabsState | null | undefined): TabsWorkspace | null {
  if (!state || !Array.isArray(state.open_tabs)) return null;
  const seen = new Set<string>();
  const tabs: Tab[] = [];
  for (const stored of state.open_tabs) {
    if (!isSafeAppPath(stored.path) || seen.has(stored.path)) continue;
    seen.add(stored.path);
    tabs.push(restoreTab(stored));
  }
  if (tabs.length === 0) return null;
  const closed: ClosedTab[] = (state.closed_history ?? [])
    .filter((entry) => isSafeAppPath(entry.path))
    .map((entry) => ({ path: entry.path, title: entry.title, closedAt: entry.closed_at }));
  const groups: TabGroup[] = state.groups ?? [];
  const activePath = isSafeAppPath(state.active_path) ? state.active_path : tabs[tabs.length - 1].path;
  return { tabs, activePath, closed, groups };
}

/** Sends the workspace to the host; a write the keyring failed is told once, the rest ignored. */
export function saveTabsState(
  companyId: string | null,
  tabs: Tab[],
  closed: ClosedTab[],
  activePath: string | null,
  groups: TabGroup[],
): void {
  if (!companyId) return;
  invoke("save_tabs_state", { companyId, state: toTabsState({ tabs, closed, activePath, groups }) }).catch(
    reportKeyringFailure,
  );
}

export async function loadTabsState(companyId: string | null): Promise<TabsState | null> {
  if (!companyId) return null;
  try {
    return await invoke("load_tabs_state", { companyId });
  } catch {
    return null;
  }
}
