// The debounced workspace save: one timer for the page, restarted by every change.
import { currentCompanyIdAtom } from "../session/sessionAtoms";
import { appStore } from "../state/jotai";
import { tabsLoadedForAtom, workspaceAtom } from "./tabsCells";
import { saveTabsState } from "./tabsPersistence";

export const TABS_SAVE_DELAY_MS = 400;

let timer: ReturnType<typeof setTimeout> | undefined;

function saveNow(): void {
  timer = undefined;
  const companyId = appStore.get(currentCompanyIdAtom);
  // Cells still holding another company's workspace (or one being loaded) must not overwrite
  // the current company's stored workspace.
  if (!companyId || appStore.get(tabsLoadedForAtom) !== companyId) return;
  const { tabs, closed, activePath, groups } = appStore.get(workspaceAtom);
  saveTabsState(companyId, tabs, closed, activePath, groups);
}

export function scheduleTabsSave(): void {
  if (timer !== undefined) clearTimeout(timer);
  timer = setTimeout(saveNow, TABS_SAVE_DELAY_MS);
}
