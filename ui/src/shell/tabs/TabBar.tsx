// The tab strip: home button, pinned and unpinned tabs, groups, the pin-route button, the two
// right-click menus and dragging. Loads the company's workspace on mount and on company change.
import {
  startTransition,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type MouseEvent,
  type WheelEvent,
} from "react";
import { useLocation, useNavigate } from "react-router-dom";
import { currentCompanyIdAtom } from "../session/sessionAtoms";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { closeTabsAsked } from "./askTabsClose";
import { HomeTabButton } from "./HomeTabButton";
import { moduleLastPathAtom } from "./moduleLastPath";
import { PinRouteButton } from "./PinRouteButton";
import { isAtOrBelow, moduleRootOf, pathAfterStripClose, tabClickTarget } from "./routeTabs";
import { TabBarContextMenu } from "./TabBarContextMenu";
import { TabContextMenu } from "./TabContextMenu";
import { TabDragGhost } from "./TabDragGhost";
import { TabGroupChip } from "./TabGroupChip";
import { TabItem, type TabItemActions } from "./TabItem";
import { replacesEntry } from "./tabLink";
import type { Tab } from "./tabModel";
import {
  closeTabAtom,
  loadTabsAtom,
  renameTabAtom,
  renameTabGroupAtom,
  setActiveTabAtom,
  setTabsOrderAtom,
  toggleTabGroupAtom,
} from "./tabsAtoms";
import { tabGroupsAtom, tabsAtom, tabsReadyAtom } from "./tabsCells";
import { useTabDrag } from "./useTabDrag";
import "./tabs.css";
import "../../kit/motion.css";

const PLACEHOLDER_WIDTHS = [88, 104, 92, 118];

type OpenMenu = { kind: "tab"; tab: Tab; x: number; y: number } | { kind: "bar"; x: number; y: number } | null;

const Separator = () => <span className="vesk-tab-separator" aria-hidden />;

export function TabBar() {
  const tabs = useAtomValue(tabsAtom);
  const groups = useAtomValue(tabGroupsAtom);
  const ready = useAtomValue(tabsReadyAtom);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const lastPaths = useAtomValue(moduleLastPathAtom);
  const loadTabs = useSetAtom(loadTabsAtom);
  const setActive = useSetAtom(setActiveTabAtom);
  const closeTab = useSetAtom(closeTabAtom);
  const rename = useSetAtom(renameTabAtom);
  const toggleGroup = useSetAtom(toggleTabGroupAtom);
  const renameGroup = useSetAtom(renameTabGroupAtom);
  const setOrder = useSetAtom(setTabsOrderAtom);
  const location = useLocation();
  const { pathname } = location;
  const navigate = useNavigate();
  const drag = useTabDrag(tabs, setOrder);
  const [menu, setMenu] = useState<OpenMenu>(null);

  useEffect(() => {
    void loadTabs();
  }, [companyId, loadTabs]);

  // The strip only scrolls sideways: the wheel moves it, and the active tab is kept in sight.
  const rowRef = useRef<HTMLDivElement>(null);
  const scrollStrip = (event: WheelEvent<HTMLDivElement>) => {
    if (event.deltaX === 0) event.currentTarget.scrollLeft += event.deltaY;
  };
  useEffect(() => {
    rowRef.current?.querySelector("[data-tab-path][data-active]")?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [pathname, ready, tabs.length]);

  // The tab actions read the list and the route when they run, so one object serves every render.
  const latest = useRef({ tabs, location, navigate });
  useLayoutEffect(() => {
    latest.current = { tabs, location, navigate };
  });
  const { onPointerDown, registerNode } = drag;
  const actions = useMemo<TabItemActions>(
    () => ({
      activate: (path) => setActive(path),
      follow: (to) => {
        const { location: here, navigate: go } = latest.current;
        void go(to, { replace: replacesEntry(here, to) });
      },
      close: (tab) =>
        closeTabsAsked([tab], () => {
          const { tabs: open, location: here, navigate: go } = latest.current;
          const remaining = open.filter((candidate) => candidate.path !== tab.path);
          const next = pathAfterStripClose(tab.path, here.pathname, remaining);
          // One render for both: the router applies navigations in a transition, and a render with
          // the tab gone but the old page still shown would open the tab again.
          startTransition(() => {
            closeTab(tab.path);
            if (next !== null) void go(next);
          });
        }),
      rename: (path, title) => rename({ path, title }),
      openMenu: (tab, event) => {
        event.preventDefault();
        event.stopPropagation();
        setMenu({ kind: "tab", tab, x: event.clientX, y: event.clientY });
      },
      pointerDown: onPointerDown,
      registerNode,
    }),
    [setActive, closeTab, rename, onPointerDown, registerNode],
  );

  // The route follower records the module's last path only after this render; counting the
  // current path in already keeps the module tabs' targets from changing twice per route.
  const currentRoot = moduleRootOf(pathname);
  const targets = useMemo(
    () => (currentRoot === "/" ? lastPaths : { ...lastPaths, [currentRoot]: pathname }),
    [lastPaths, currentRoot, pathname],
  );

  const renderTab = (tab: Tab, groupColor?: string) => (
    <TabItem
      key={tab.id}
      tab={tab}
      to={tabClickTarget(tab, targets, pathname)}
      active={isAtOrBelow(pathname, tab.path)}
      groupColor={groupColor}
      shift={drag.getTransform(tab.path)}
      dragSource={drag.isDragSource(tab.path)}
      actions={actions}
    />
  );

  const onStripContextMenu = (event: MouseEvent) => {
    if ((event.target as Element).closest("a, button, input, [role=button], [data-tab-path]")) return;
    event.preventDefault();
    event.stopPropagation();
    setMenu({ kind: "bar", x: event.clientX, y: event.clientY });
  };

  const ungrouped = tabs.filter((tab) => tab.groupId === undefined);
  const pinned = ungrouped.filter((tab) => tab.pinned);
  const unpinned = ungrouped.filter((tab) => !tab.pinned);

  return (
    <nav className="vesk-tab-bar" aria-label="Tabs" onContextMenu={onStripContextMenu}>
      <HomeTabButton active={pathname === "/"} />
      <Separator />
      <div ref={rowRef} className="vesk-tab-row" data-testid="tab-row" onWheel={scrollStrip}>
        {!ready ? (
          PLACEHOLDER_WIDTHS.map((width) => <span key={width} className="vesk-tab-placeholder" style={{ width }} />)
        ) : (
          <>
            {pinned.map((tab) => renderTab(tab))}
            {pinned.length > 0 && unpinned.length > 0 && <Separator />}
            {unpinned.map((tab) => renderTab(tab))}
            {groups.map((group) => {
              const members = tabs.filter((tab) => tab.groupId === group.id);
              if (members.length === 0) return null;
              return (
                <span key={group.id} className="vesk-tab-group">
                  <Separator />
                  <TabGroupChip
                    group={group}
                    count={members.length}
                    onToggle={() => toggleGroup(group.id)}
                    onRename={(name) => renameGroup({ id: group.id, name })}
                  />
                  {!group.collapsed && [
                    ...members.filter((tab) => tab.pinned).map((tab) => renderTab(tab, group.color)),
                    ...members.filter((tab) => !tab.pinned).map((tab) => renderTab(tab, group.color)),
                  ]}
                </span>
              );
            })}
          </>
        )}
        <PinRouteButton />
      </div>
      {drag.drag && <TabDragGhost key={drag.drag.path} drag={drag.drag} />}
      {menu?.kind === "tab" && <TabContextMenu tab={menu.tab} x={menu.x} y={menu.y} onClose={() => setMenu(null)} />}
      {menu?.kind === "bar" && <TabBarContextMenu x={menu.x} y={menu.y} onClose={() => setMenu(null)} />}
    </nav>
  );
}
