// The right-click menu of the strip itself: restore closed tabs, create an empty group.
import { History, RotateCcw } from "lucide-react";
import { useNavigate } from "react-router-dom";
import { useAtomValue, useSetAtom } from "../state/jotai";
import { GroupNameForm } from "./GroupNameForm";
import { TabMenuCaption, TabMenuEntry, TabMenuFrame, TabMenuSeparator } from "./TabMenuFrame";
import { tabGroupColors } from "./tabModel";
import { addTabGroupAtom, reopenClosedTabAtom } from "./tabsAtoms";
import { closedTabsAtom } from "./tabsCells";

const RECENT_SHOWN = 5;

export function TabBarContextMenu({ x, y, onClose }: { x: number; y: number; onClose: () => void }) {
  const closed = useAtomValue(closedTabsAtom);
  const reopen = useSetAtom(reopenClosedTabAtom);
  const addGroup = useSetAtom(addTabGroupAtom);
  const navigate = useNavigate();
  const newest = closed[0];

  return (
    <TabMenuFrame x={x} y={y} width={224} label="Tab bar menu" onClose={onClose}>
      <TabMenuEntry
        label={newest ? `Restore "${newest.title}"` : "No closed tabs"}
        Icon={RotateCcw}
        disabled={!newest}
        onChoose={() => {
          const path = reopen();
          if (path !== null) navigate(path);
          onClose();
        }}
      />
      {closed.length > 1 && (
        <>
          <TabMenuSeparator />
          <TabMenuCaption text="Recently Closed" />
          {closed.slice(0, RECENT_SHOWN).map((entry, index) => (
            <TabMenuEntry
              key={`${entry.path}-${entry.closedAt}-${index}`}
              label={entry.title}
              Icon={History}
              onChoose={() => {
                navigate(entry.path);
                onClose();
              }}
            />
          ))}
        </>
      )}
      <TabMenuSeparator />
      <TabMenuCaption text="New Group" />
      <GroupNameForm
        onAdd={(name) => {
          const color = tabGroupColors[Math.floor(Math.random() * tabGroupColors.length)];
          addGroup({ id: crypto.randomUUID(), name, color, collapsed: false });
          onClose();
        }}
      />
    </TabMenuFrame>
  );
}
