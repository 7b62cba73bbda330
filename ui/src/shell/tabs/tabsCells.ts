// The tab workspace cells. One cell holds the whole workspace so that a load sets it at once;
// the four cells the rest of the program reads are derived from it.
import { atom } from "../state/jotai";
import { emptyWorkspace, type TabsWorkspace } from "./tabModel";

export const workspaceAtom = atom<TabsWorkspace>(emptyWorkspace);

export const tabsAtom = atom((get) => get(workspaceAtom).tabs);
export const activeTabPathAtom = atom((get) => get(workspaceAtom).activePath);
export const closedTabsAtom = atom((get) => get(workspaceAtom).closed);
export const tabGroupsAtom = atom((get) => get(workspaceAtom).groups);

/** False while a workspace is being loaded; the strip shows placeholders meanwhile. */
export const tabsReadyAtom = atom(false);

/** The company whose workspace the cells hold: undefined while none is loaded or a load runs. */
export const tabsLoadedForAtom = atom<string | null | undefined>(undefined);
