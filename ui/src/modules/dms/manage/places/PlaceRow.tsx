// One room or folder of an open space, with its edit panel.
import { Pencil, Trash2 } from "lucide-react";
import { useState } from "react";
import type { StorageFolder } from "../../state/types";
import { PlaceEditor } from "./PlaceEditor";
import { PlaceIcon } from "./placeIcons";
import { counted, FOLDER_ICONS, ROOM_ICONS, type NodePatch } from "./placesTree";
import { iconButton, iconTile, mono } from "./placesStyle";
import { COLOURS } from "../../../../kit/tokens";

export interface PlaceRowProps {
  node: StorageFolder;
  level: "room" | "folder";
  /** The room's number of folders. */
  folders?: number;
  /** Just added: the edit panel opens at once. */
  fresh: boolean;
  onSave: (name: string, tag?: string) => void;
  onPick: (patch: NodePatch) => void;
  onDelete: () => void;
  onSettled: () => void;
}

export function PlaceRow({ node, level, folders = 0, fresh, onSave, onPick, onDelete, onSettled }: PlaceRowProps) {
  const [editing, setEditing] = useState(false);
  const open = editing || fresh || !node.name;
  const close = () => {
    setEditing(false);
    onSettled();
  };

  return (
    <div data-testid={`${level}-row`} style={{ borderTop: level === "folder" ? "1px solid #f0f0ec" : 0 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 10, padding: level === "room" ? "10px 14px" : "7px 14px 7px 34px" }}>
        <span style={iconTile(node.color, level === "room" ? 30 : 24)}>
          <PlaceIcon name={node.icon} fallback="Folder" size={level === "room" ? 15 : 12} />
        </span>
        <span style={{ flex: 1, minWidth: 0, fontSize: level === "room" ? 13.5 : 12.5, fontWeight: level === "room" ? 600 : 400 }}>{node.name || "Untitled"}</span>
        {level === "folder" && node.tag && (
          <span data-testid="folder-tag" style={{ ...mono, fontSize: 10.5, padding: "2px 7px", borderRadius: 999, background: "#f1f1ed", color: COLOURS.plain66 }}>
            {node.tag}
          </span>
        )}
        {level === "room" && <span style={{ ...mono, fontSize: 10.5, color: COLOURS.plain88 }}>{counted(folders, "folder")}</span>}
        <button type="button" title="Edit" aria-label="Edit" onClick={() => setEditing(true)} style={iconButton}>
          <Pencil size={12} />
        </button>
        <button type="button" title="Delete" aria-label="Delete" onClick={onDelete} style={iconButton}>
          <Trash2 size={12} />
        </button>
      </div>
      {open && (
        <PlaceEditor
          node={node}
          placeholder="Name..."
          icons={level === "room" ? ROOM_ICONS : FOLDER_ICONS}
          fallback="Folder"
          withTag={level === "folder"}
          onSave={(name, tag) => (close(), onSave(name, tag))}
          onCancel={close}
          onPick={onPick}
        />
      )}
    </div>
  );
}
