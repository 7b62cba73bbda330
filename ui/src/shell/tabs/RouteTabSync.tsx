// Follows the router: opens or activates the tab of the route shown and remembers each
// module's last page. Renders nothing.
import { useEffect } from "react";
import { useLocation } from "react-router-dom";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { moduleLastPathAtom } from "./moduleLastPath";
import { moduleRootOf, tabToActivateFor, tabToOpenFor } from "./routeTabs";
import { openTabAtom, setActiveTabAtom } from "./tabsAtoms";
import { activeTabPathAtom, tabsAtom, tabsReadyAtom } from "./tabsCells";

export function RouteTabSync() {
  const { pathname } = useLocation();
  const tabs = useAtomValue(tabsAtom);
  const activePath = useAtomValue(activeTabPathAtom);
  const ready = useAtomValue(tabsReadyAtom);
  const rememberModulePath = useSetAtom(moduleLastPathAtom);
  const openTab = useSetAtom(openTabAtom);
  const setActive = useSetAtom(setActiveTabAtom);
  const tabCount = tabs.length;

  useEffect(() => {
    const root = moduleRootOf(pathname);
    if (root !== "/") rememberModulePath({ root, path: pathname });
  }, [pathname, rememberModulePath]);

  useEffect(() => {
    // A workspace being loaded is about to be replaced; follow the route once it is in.
    if (!ready) return;
    const toOpen = tabToOpenFor(pathname, tabs);
    if (toOpen) openTab(toOpen);
    const toActivate = tabToActivateFor(pathname, tabs, activePath);
    if (toActivate !== null) setActive(toActivate);
    // Runs on route changes and when tabs come or go, not on every change of the list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pathname, tabCount, ready]);

  return null;
}
