// The tab store's actions: each runs one rule over the workspace and schedules the save when
// the workspace changed.
import { currentCompanyIdAtom } from "../session/sessionAtoms";
import { atom, type Getter, type Setter } from "../state/jotai";
import { emptyWorkspace, type Tab, type TabGroup, type TabsWorkspace } from "./tabModel";
import { newestClosedPath, tabsReducer, type TabAction } from "./tabRules";
import { tabsLoadedForAtom, tabsReadyAtom, workspaceAtom } from "./tabsCells";
import { fromTabsState, loadTabsState } from "./tabsPersistence";
import { scheduleTabsSave } from "./tabsSave";
import { defaultTabs } from "./tabTemplates";

function apply(get: Getter, set: Setter, action: TabAction): void {
  const before = get(workspaceAtom);
  const after = tabsReducer(before, action);
  if (after === before) return;
  set(workspaceAtom, after);
  // Bringing an open custom tab forward is not a change worth storing.
  if (action.type === "openCustom" && before.tabs.some((tab) => tab.path === action.path)) return;
  scheduleTabsSave();
}

function action<A>(toAction: (arg: A) => TabAction) {
  return atom(null, (get, set, arg: A) => apply(get, set, toAction(arg)));
}

export const openTabAtom = action((tab: Tab) => ({ type: "open", tab }));
export const setActiveTabAtom = action((path: string) => ({ type: "setActive", path }));
export const closeTabAtom = action((path: string) => ({ type: "close", path, now: Date.now() }));
export const closeOtherTabsAtom = action((path: string) => ({ type: "closeOthers", path, now: Date.now() }));
export const closeTabsToRightAtom = action((path: string) => ({ type: "closeToRight", path, now: Date.now() }));
export const togglePinTabAtom = action((path: string) => ({ type: "togglePin", path }));
export const renameTabAtom = action(({ path, title }: { path: string; title: string }) => ({ type: "rename", path, title }));
export const focusTabAtom = action((path: string) => ({ type: "focus", path }));
export const addTabGroupAtom = action((group: TabGroup) => ({ type: "addGroup", group }));
export const assignTabGroupAtom = action(({ path, groupId }: { path: string; groupId: string }) => ({
  type: "assignGroup",
  path,
  groupId,
}));
export const removeTabFromGroupAtom = action((path: string) => ({ type: "removeFromGroup", path }));
export const toggleTabGroupAtom = action((id: string) => ({ type: "toggleGroup", id }));
export const renameTabGroupAtom = action(({ id, name }: { id: string; name: string }) => ({ type: "renameGroup", id, name }));
export const setTabsOrderAtom = action((tabs: Tab[]) => ({ type: "setOrder", tabs }));
export const openCustomTabAtom = action(({ path, title, icon }: { path: string; title: string; icon?: string }) => ({
  type: "openCustom",
  path,
  title,
  icon,
  now: Date.now(),
}));

/** Takes the newest closed entry off the history and answers its path; the caller navigates. */
export const reopenClosedTabAtom = atom(null, (get, set): string | null => {
  const path = newestClosedPath(get(workspaceAtom));
  apply(get, set, { type: "reopenClosed" });
  return path;
});

const defaultWorkspace = (): TabsWorkspace => ({ ...emptyWorkspace, tabs: [...defaultTabs], activePath: defaultTabs[0].path });

let loadSequence = 0;

/** Restores the current company's workspace; an answer overtaken by a newer load is dropped. */
export const loadTabsAtom = atom(null, async (get, set) => {
  const sequence = ++loadSequence;
  set(tabsReadyAtom, false);
  set(tabsLoadedForAtom, undefined);
  const companyId = get(currentCompanyIdAtom);
  const restored = companyId ? fromTabsState(await loadTabsState(companyId)) : null;
  if (sequence !== loadSequence) return;
  set(workspaceAtom, restored ?? defaultWorkspace());
  set(tabsLoadedForAtom, companyId);
  set(tabsReadyAtom, true);
});
