// The tab store's rules: every change of the workspace as a pure (state, action) → state step.
import { MAX_CLOSED_TABS, shownTitle, type ClosedTab, type Tab, type TabGroup, type TabsWorkspace } from "./tabModel";

export type TabAction =
  | { type: "open"; tab: Tab }
  | { type: "setActive"; path: string }
  | { type: "close"; path: string; now: number }
  | { type: "closeOthers"; path: string; now: number }
  | { type: "closeToRight"; path: string; now: number }
  | { type: "reopenClosed" }
  | { type: "togglePin"; path: string }
  | { type: "rename"; path: string; title: string }
  | { type: "focus"; path: string }
  | { type: "addGroup"; group: TabGroup }
  | { type: "assignGroup"; path: string; groupId: string }
  | { type: "removeFromGroup"; path: string }
  | { type: "toggleGroup"; id: string }
  | { type: "renameGroup"; id: string; name: string }
  | { type: "setOrder"; tabs: Tab[] }
  | { type: "openCustom"; path: string; title: string; icon?: string; now: number };

function closedEntry(tab: Tab, now: number): ClosedTab {
  return { path: tab.path, title: shownTitle(tab), closedAt: now };
}

function updateTab(state: TabsWorkspace, path: string, change: (tab: Tab) => Tab): TabsWorkspace {
  if (!state.tabs.some((tab) => tab.path === path)) return state;
  return { ...state, tabs: state.tabs.map((tab) => (tab.path === path ? change(tab) : tab)) };
}

function updateGroup(state: TabsWorkspace, id: string, change: (group: TabGroup) => TabGroup): TabsWorkspace {
  if (!state.groups.some((group) => group.id === id)) return state;
  return { ...state, groups: state.groups.map((group) => (group.id === id ? change(group) : group)) };
}

/** Closes several unpinned tabs at once; their entries go first, older ones are kept. */
function closeMany(state: TabsWorkspace, keep: (tab: Tab, index: number) => boolean, now: number) {
  const closing = state.tabs.filter((tab, index) => !tab.pinned && !keep(tab, index));
  const closingPaths = new Set(closing.map((tab) => tab.path));
  const tabs = state.tabs.filter((tab) => !closingPaths.has(tab.path));
  const closed = [...closing.map((tab) => closedEntry(tab, now)), ...state.closed].slice(0, MAX_CLOSED_TABS);
  return { tabs, closed, closingPaths };
}

function lastPath(tabs: Tab[]): string | null {
  return tabs.length > 0 ? tabs[tabs.length - 1].path : null;
}

function pinnedFirst(tabs: Tab[]): Tab[] {
  return [...tabs.filter((tab) => tab.pinned), ...tabs.filter((tab) => !tab.pinned)];
}

export function tabsReducer(state: TabsWorkspace, action: TabAction): TabsWorkspace {
  switch (action.type) {
    case "open": {
      if (state.tabs.some((tab) => tab.path === action.tab.path)) return state;
      if (!action.tab.pinned) return { ...state, tabs: [...state.tabs, action.tab] };
      const afterPinned = state.tabs.filter((tab) => tab.pinned).length;
      const tabs = [...state.tabs];
      tabs.splice(afterPinned, 0, action.tab);
      return { ...state, tabs };
    }
    case "setActive":
      return state.activePath === action.path ? state : { ...state, activePath: action.path };
    case "close": {
      const tab = state.tabs.find((candidate) => candidate.path === action.path);
      if (!tab) return state;
      const tabs = state.tabs.filter((candidate) => candidate !== tab);
      const closed = [closedEntry(tab, action.now), ...state.closed.filter((entry) => entry.path !== tab.path)].slice(
        0,
        MAX_CLOSED_TABS,
      );
      const activePath = state.activePath === tab.path ? lastPath(tabs) : state.activePath;
      return { ...state, tabs, closed, activePath };
    }
    case "closeOthers": {
      const { tabs, closed } = closeMany(state, (tab) => tab.path === action.path, action.now);
      return { ...state, tabs, closed, activePath: action.path };
    }
    case "closeToRight": {
      const at = state.tabs.findIndex((tab) => tab.path === action.path);
      if (at < 0) return state;
      const { tabs, closed, closingPaths } = closeMany(state, (_tab, index) => index <= at, action.now);
      const activeClosed = state.activePath !== null && closingPaths.has(state.activePath);
      return { ...state, tabs, closed, activePath: activeClosed ? lastPath(tabs) : state.activePath };
    }
    case "reopenClosed":
      return state.closed.length === 0 ? state : { ...state, closed: state.closed.slice(1) };
    case "togglePin": {
      const flipped = updateTab(state, action.path, (tab) => ({ ...tab, pinned: !tab.pinned }));
      return flipped === state ? state : { ...flipped, tabs: pinnedFirst(flipped.tabs) };
    }
    case "rename": {
      const title = action.title.trim();
      return updateTab(state, action.path, ({ customTitle: _old, ...tab }) =>
        title === "" ? tab : { ...tab, customTitle: title },
      );
    }
    case "focus":
      return state.tabs.some((tab) => tab.path === action.path) ? tabsReducer(state, { ...action, type: "setActive" }) : state;
    case "addGroup":
      return { ...state, groups: [...state.groups, action.group] };
    case "assignGroup":
      return updateTab(state, action.path, (tab) => ({ ...tab, groupId: action.groupId }));
    case "removeFromGroup":
      return updateTab(state, action.path, ({ groupId: _old, ...tab }) => tab);
    case "toggleGroup":
      return updateGroup(state, action.id, (group) => ({ ...group, collapsed: !group.collapsed }));
    case "renameGroup": {
      const name = action.name.trim();
      return name === "" ? state : updateGroup(state, action.id, (group) => ({ ...group, name }));
    }
    case "setOrder":
      return { ...state, tabs: action.tabs };
    case "openCustom": {
      if (state.tabs.some((tab) => tab.path === action.path)) return tabsReducer(state, { type: "setActive", path: action.path });
      const tab: Tab = {
        id: `custom-${action.now}`,
        path: action.path,
        title: action.title,
        notification: { status: "synced" },
        isCustom: true,
      };
      if (action.icon !== undefined) tab.icon = action.icon;
      return { ...state, tabs: [...state.tabs, tab], activePath: action.path };
    }
  }
}

/** The path "Restore" brings back: the newest closed entry, or none. */
export function newestClosedPath(state: TabsWorkspace): string | null {
  return state.closed.length > 0 ? state.closed[0].path : null;
}
