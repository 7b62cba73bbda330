// The right-click menu of one tab: pin, duplicate, close, and its group.
import { ArrowRightToLine, Copy, FolderPlus, Pin, PinOff, X, XCircle, FolderMinus } from "lucide-react";
import { useState } from "react";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { closeTabsAsked, tabsClosedBeside } from "./askTabsClose";
import { GroupNameForm } from "./GroupNameForm";
import { TabMenuCaption, TabMenuEntry, TabMenuFrame, TabMenuSeparator } from "./TabMenuFrame";
import { shownTitle, tabGroupColors, type Tab } from "./tabModel";
import {
  addTabGroupAtom,
  assignTabGroupAtom,
  closeOtherTabsAtom,
  closeTabAtom,
  closeTabsToRightAtom,
  focusTabAtom,
  removeTabFromGroupAtom,
  togglePinTabAtom,
} from "./tabsAtoms";
import { tabGroupsAtom, tabsAtom } from "./tabsCells";

export function TabContextMenu({ tab, x, y, onClose }: { tab: Tab; x: number; y: number; onClose: () => void }) {
  const groups = useAtomValue(tabGroupsAtom);
  const tabs = useAtomValue(tabsAtom);
  const togglePin = useSetAtom(togglePinTabAtom);
  const focus = useSetAtom(focusTabAtom);
  const close = useSetAtom(closeTabAtom);
  const closeOthers = useSetAtom(closeOtherTabsAtom);
  const closeToRight = useSetAtom(closeTabsToRightAtom);
  const assign = useSetAtom(assignTabGroupAtom);
  const ungroup = useSetAtom(removeTabFromGroupAtom);
  const addGroup = useSetAtom(addTabGroupAtom);
  const [naming, setNaming] = useState(false);
  const own = groups.find((group) => group.id === tab.groupId);
  const choose = (run: () => void) => () => {
    run();
    onClose();
  };
  const closing = (closed: Tab[], run: () => void) => () => {
    onClose();
    closeTabsAsked(closed, run);
  };

  return (
    <TabMenuFrame x={x} y={y} width={208} label="Tab menu" onClose={onClose}>
      <div className="vesk-tab-menu-head">
        {tab.pinned && <Pin size={11} aria-label="Pinned" />}
        <span>{shownTitle(tab)}</span>
      </div>
      <TabMenuEntry
        label={tab.pinned ? "Unpin Tab" : "Pin Tab"}
        Icon={tab.pinned ? PinOff : Pin}
        onChoose={choose(() => togglePin(tab.path))}
      />
      <TabMenuEntry label="Duplicate" Icon={Copy} onChoose={choose(() => focus(tab.path))} />
      {!tab.pinned && (
        <>
          <TabMenuSeparator />
          <TabMenuEntry label="Close Tab" Icon={X} danger onChoose={closing([tab], () => close(tab.path))} />
          <TabMenuEntry label="Close Other Tabs" Icon={XCircle} onChoose={closing(tabsClosedBeside(tabs, tab, "others"), () => closeOthers(tab.path))} />
          <TabMenuEntry
            label="Close Tabs to Right"
            Icon={ArrowRightToLine}
            onChoose={closing(tabsClosedBeside(tabs, tab, "right"), () => closeToRight(tab.path))}
          />
        </>
      )}
      <TabMenuSeparator />
      <TabMenuCaption text={own ? `Group: ${own.name}` : "Group"} />
      {groups.map((group) => (
        <TabMenuEntry
          key={group.id}
          label={group.name}
          checked={group.id === tab.groupId}
          marker={<span className="vesk-tab-menu-dot" style={{ background: group.color }} />}
          onChoose={choose(() => assign({ path: tab.path, groupId: group.id }))}
        />
      ))}
      {own && <TabMenuEntry label="Remove from Group" Icon={FolderMinus} onChoose={choose(() => ungroup(tab.path))} />}
      {naming ? (
        <GroupNameForm
          autoFocus
          onEscape={() => setNaming(false)}
          onAdd={(name) => {
            const group = {
              id: crypto.randomUUID(),
              name,
              color: tabGroupColors[groups.length % tabGroupColors.length],
              collapsed: false,
            };
            addGroup(group);
            assign({ path: tab.path, groupId: group.id });
            onClose();
          }}
        />
      ) : (
        <TabMenuEntry label="New Group" Icon={FolderPlus} onChoose={() => setNaming(true)} />
      )}
    </TabMenuFrame>
  );
}
