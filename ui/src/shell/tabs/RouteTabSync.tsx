// Follows the router: opens or activates the tab of the route shown and remembers each
// module's last page. Renders nothing.
import { useEffect, useState } from "react";
import { useLocation } from "react-router-dom";
import { currentCompanyIdAtom } from "../session/sessionAtoms";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { moduleLastPathAtom } from "./moduleLastPath";
import { moduleRootOf, tabToActivateFor, tabToOpenFor } from "./routeTabs";
import { openTabAtom, setActiveTabAtom } from "./tabsAtoms";
import { activeTabPathAtom, tabsAtom, tabsReadyAtom } from "./tabsCells";

export function RouteTabSync() {
  const { pathname, key } = useLocation();
  const companyId = useAtomValue(currentCompanyIdAtom);
  const tabs = useAtomValue(tabsAtom);
  const activePath = useAtomValue(activeTabPathAtom);
  const ready = useAtomValue(tabsReadyAtom);
  const rememberModulePath = useSetAtom(moduleLastPathAtom);
  const openTab = useSetAtom(openTabAtom);
  const setActive = useSetAtom(setActiveTabAtom);
  const tabCount = tabs.length;

  // The location shown when one company is left for another is the previous company's page:
  // the router may keep it a while after the switch, and it was never opened in the new workspace.
  const [seenCompany, setSeenCompany] = useState(companyId);
  const [leftBehind, setLeftBehind] = useState<string | null>(null);
  if (companyId !== seenCompany) {
    setSeenCompany(companyId);
    setLeftBehind(seenCompany !== null && companyId !== null ? key : null);
  }
  const stale = leftBehind === key;

  useEffect(() => {
    const root = moduleRootOf(pathname);
    if (root !== "/") rememberModulePath({ root, path: pathname });
  }, [pathname, rememberModulePath]);

  useEffect(() => {
    // A workspace being loaded is about to be replaced; follow the route once it is in.
    if (!ready || stale) return;
    const toOpen = tabToOpenFor(pathname, tabs);
    if (toOpen) openTab(toOpen);
    const toActivate = tabToActivateFor(pathname, tabs, activePath);
    if (toActivate !== null) setActive(toActivate);
    // Runs on route changes and when tabs come or go, not on every change of the list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pathname, key, tabCount, ready, stale]);

  return null;
}
