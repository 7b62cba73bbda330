// The chip ahead of a group's tabs: click to collapse or expand, double-click the name to rename.
import { ChevronDown, ChevronRight } from "lucide-react";
import { useState } from "react";
import type { TabGroup } from "./tabModel";

export function TabGroupChip(props: { group: TabGroup; count: number; onToggle: () => void; onRename: (name: string) => void }) {
  const { group } = props;
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(group.name);
  const Chevron = group.collapsed ? ChevronRight : ChevronDown;

  const commit = () => {
    setEditing(false);
    const trimmed = name.trim();
    if (trimmed !== "" && trimmed !== group.name) props.onRename(trimmed);
  };

  return (
    <div
      className="vesk-tab-group-chip"
      role="button"
      tabIndex={0}
      aria-expanded={!group.collapsed}
      title={group.collapsed ? "Expand group" : "Collapse group"}
      style={{ background: `${group.color}14`, border: `1px solid ${group.color}30`, color: group.color }}
      onClick={() => {
        if (!editing) props.onToggle();
      }}
    >
      <Chevron size={11} aria-hidden />
      {editing ? (
        <input
          className="vesk-tab-group-input"
          aria-label="Group name"
          autoFocus
          value={name}
          onClick={(event) => event.stopPropagation()}
          onChange={(event) => setName(event.target.value)}
          onBlur={commit}
          onKeyDown={(event) => {
            if (event.key === "Enter") commit();
            if (event.key === "Escape") {
              setName(group.name);
              setEditing(false);
            }
          }}
        />
      ) : (
        <span
          className="vesk-tab-group-name"
          title="Click to collapse · double-click to rename"
          onDoubleClick={(event) => {
            event.stopPropagation();
            setName(group.name);
            setEditing(true);
          }}
        >
          {group.name}
          {group.collapsed && props.count > 0 && ` · ${props.count}`}
        </span>
      )}
    </div>
  );
}
