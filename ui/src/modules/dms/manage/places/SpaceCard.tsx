// One space on the list of spaces: its head, room chips and, while edited, its edit panel.
import { ArrowRight, Pencil, Trash2 } from "lucide-react";
import { useState } from "react";
import type { StorageSpace } from "../../state/types";
import { PlaceEditor } from "./PlaceEditor";
import { PlaceIcon } from "./placeIcons";
import { counted, folderCount, roomChips, SPACE_ICONS, type NodePatch } from "./placesTree";
import { iconButton, iconTile, mono } from "./placesStyle";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../../components/dms.css";

export interface SpaceCardProps {
  space: StorageSpace;
  index: number;
  onOpen: () => void;
  onDelete: () => void;
  onSave: (name: string) => void;
  onPick: (patch: NodePatch) => void;
}

export function SpaceCard({ space, index, onOpen, onDelete, onSave, onPick }: SpaceCardProps) {
  const [editing, setEditing] = useState(false);
  const open = editing || !space.name;
  const { shown, more } = roomChips(space.rooms);

  return (
    <article data-testid="space-card" aria-label={space.name || "Untitled"} className="dms-fade-up" style={{ animationDelay: `${index * 25}ms`, background: COLOURS.surface, border: `1px solid ${COLOURS.sand500}`, borderRadius: 12, overflow: "hidden" }}>
      <div onClick={() => !open && onOpen()} style={{ display: "flex", alignItems: "center", gap: 12, padding: "12px 14px", cursor: open ? "default" : "pointer" }}>
        <span style={iconTile(space.color, 38)}>
          <PlaceIcon name={space.icon} fallback="Cloud" size={18} />
        </span>
        <span style={{ flex: 1, minWidth: 0 }}>
          <strong style={{ display: "block", fontSize: 14, fontWeight: 600 }}>{space.name || "Untitled"}</strong>
          <span style={{ ...mono, fontSize: 11, color: COLOURS.plain88 }}>{`${counted(space.rooms.length, "room")} · ${counted(folderCount(space), "folder")}`}</span>
        </span>
        <button type="button" title="Edit" aria-label="Edit" onClick={(e) => (e.stopPropagation(), setEditing(true))} style={iconButton}>
          <Pencil size={13} />
        </button>
        <button type="button" title="Delete" aria-label="Delete" onClick={(e) => (e.stopPropagation(), onDelete())} style={iconButton}>
          <Trash2 size={13} />
        </button>
        <span style={{ ...mono, fontSize: 10.5, color: COLOURS.plain55, display: "inline-flex", alignItems: "center", gap: 4 }}>
          OPEN <ArrowRight size={12} />
        </span>
      </div>
      {space.rooms.length > 0 && (
        <div style={{ display: "flex", flexWrap: "wrap", gap: 6, padding: "0 14px 12px" }}>
          {shown.map((room) => (
            <span key={room.id} data-testid="room-chip" style={{ display: "inline-flex", alignItems: "center", gap: 5, padding: "3px 8px", borderRadius: 999, background: COLOURS.sand250, fontSize: 11.5 }}>
              <PlaceIcon name={room.icon} fallback="FolderClosed" size={11} /> {room.name || "Untitled"}
            </span>
          ))}
          {more > 0 && (
            <span data-testid="room-chip" style={{ ...mono, padding: "3px 8px", borderRadius: 999, background: COLOURS.sand250, fontSize: 11 }}>
              {`+${more} more`}
            </span>
          )}
        </div>
      )}
      {open && (
        <PlaceEditor
          node={space}
          placeholder="Space name..."
          icons={SPACE_ICONS}
          fallback="Cloud"
          onSave={(name) => (setEditing(false), onSave(name))}
          onCancel={() => setEditing(false)}
          onPick={onPick}
        />
      )}
    </article>
  );
}
