// The edit panel of one node of the places tree: name (and a folder's tag), icon and colour.
import { useState, type KeyboardEvent } from "react";
import type { StorageFolder } from "../../state/types";
import { PlaceIcon, type PlaceIconFallback } from "./placeIcons";
import { PLACE_COLORS, type NodePatch } from "./placesTree";
import { mono, placeInput, smallButton } from "./placesStyle";
import { COLOURS } from "../../../../kit/tokens";

export interface PlaceEditorProps {
  node: StorageFolder;
  placeholder: string;
  icons: readonly string[];
  fallback: PlaceIconFallback;
  withTag?: boolean;
  onSave: (name: string, tag?: string) => void;
  onCancel: () => void;
  /** Icon and colour apply at once. */
  onPick: (patch: NodePatch) => void;
}

export function PlaceEditor({ node, placeholder, icons, fallback, withTag = false, onSave, onCancel, onPick }: PlaceEditorProps) {
  const [name, setName] = useState(node.name);
  const [tag, setTag] = useState(node.tag ?? "");
  const save = () => onSave(name, withTag ? tag : undefined);
  const cancel = () => {
    setName(node.name);
    setTag(node.tag ?? "");
    onCancel();
  };
  const keys = (event: KeyboardEvent) => {
    if (event.key === "Enter") save();
    if (event.key === "Escape") cancel();
  };
  const label = (text: string) => <div style={{ ...mono, fontSize: 10, color: COLOURS.plain88, margin: "10px 0 4px", letterSpacing: ".06em" }}>{text}</div>;

  return (
    <div role="group" aria-label={`Edit ${node.name || "Untitled"}`} style={{ padding: "10px 12px", borderTop: `1px solid ${COLOURS.plainee}`, background: "#fcfcfb" }} onClick={(e) => e.stopPropagation()}>
      <div style={{ display: "flex", gap: 6 }}>
        <input autoFocus aria-label={placeholder} placeholder={placeholder} value={name} onChange={(e) => setName(e.target.value)} onKeyDown={keys} style={placeInput} />
        {withTag && <input aria-label="tag..." placeholder="tag..." value={tag} onChange={(e) => setTag(e.target.value)} onKeyDown={keys} style={{ ...placeInput, maxWidth: 140 }} />}
      </div>
      {label("Icon")}
      <div style={{ display: "flex", flexWrap: "wrap", gap: 4 }}>
        {icons.map((key) => {
          const chosen = key === node.icon;
          return (
            <button key={key} type="button" title={key} aria-label={key} aria-pressed={chosen} onClick={() => onPick({ icon: key })} style={{ width: 28, height: 28, borderRadius: 7, border: `1px solid ${chosen ? node.color : COLOURS.neutral200}`, background: chosen ? `${node.color}1a` : COLOURS.surface, color: chosen ? node.color : COLOURS.plain55, cursor: "pointer", display: "grid", placeItems: "center" }}>
              <PlaceIcon name={key} fallback={fallback} size={14} />
            </button>
          );
        })}
      </div>
      {label("Color")}
      <div style={{ display: "flex", flexWrap: "wrap", gap: 5 }}>
        {PLACE_COLORS.map((color) => (
          <button key={color} type="button" aria-label={color} aria-pressed={color === node.color} onClick={() => onPick({ color })} style={{ width: 20, height: 20, borderRadius: "50%", background: color, border: 0, outline: color === node.color ? `2px solid ${color}` : "none", outlineOffset: 2, cursor: "pointer" }} />
        ))}
      </div>
      <div style={{ display: "flex", gap: 6, marginTop: 12 }}>
        <button type="button" onClick={save} style={smallButton(true)}>
          SAVE
        </button>
        <button type="button" onClick={cancel} style={smallButton(false)}>
          CANCEL
        </button>
      </div>
    </div>
  );
}
