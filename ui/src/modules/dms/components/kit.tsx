// The library's small interface kit: avatar, type badge, group pill and the tag input with its
// main tag.
import { ChevronDown, Star, X } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { documentTypeStyle, isDocumentType } from "../lib/constants";
import { countText } from "../lib/shownCounts";
import "./dms.css";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";

const AVATAR_COLOURS = [COLOURS.blue500, COLOURS.violet500, COLOURS.emerald500, COLOURS.amber500, COLOURS.red500, COLOURS.indigo500];

export function avatarColour(name: string): string {
  const code = name.codePointAt(0) ?? 0;
  return AVATAR_COLOURS[code % AVATAR_COLOURS.length]!;
}

export function Avatar({ name, size = 26 }: { name: string; size?: number }) {
  const initial = [...name][0] ?? "?";
  return (
    <span
      aria-hidden="true"
      className="dms-avatar"
      style={{
        width: size,
        height: size,
        borderRadius: "50%",
        background: avatarColour(name),
        color: COLOURS.surface,
        display: "inline-flex",
        alignItems: "center",
        justifyContent: "center",
        fontSize: Math.round(size * 0.45),
        fontWeight: 600,
        flex: "none",
      }}
    >
      {initial.toUpperCase()}
    </span>
  );
}

export function Badge({ type, title }: { type: string; title?: string }) {
  const style = documentTypeStyle(type);
  return (
    <span
      className="dms-badge"
      title={title}
      style={{ background: style.bg, color: style.color, display: "inline-flex", alignItems: "center", gap: 5, padding: "2px 8px", borderRadius: 999, fontSize: 11, fontWeight: 600, whiteSpace: "nowrap" }}
    >
      <span style={{ width: 5, height: 5, borderRadius: "50%", background: style.dot }} />
      {style.label}
    </span>
  );
}

interface GroupPillProps {
  label: string;
  /** Null while the server has not said: shown as "—", never as the loaded rows. */
  count: number | null;
  collapsed: boolean;
  toggle: () => void;
}

export function GroupPill({ label, count, collapsed, toggle }: GroupPillProps) {
  return (
    <div className="dms-group-pill" style={{ display: "flex", alignItems: "center", gap: 10, margin: "18px 0 10px" }}>
      <button
        type="button"
        onClick={toggle}
        aria-expanded={!collapsed}
        style={{ display: "inline-flex", alignItems: "center", gap: 8, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, borderRadius: 999, padding: "4px 12px 4px 4px", cursor: "pointer", fontSize: 13 }}
      >
        <span
          style={{
            width: 20,
            height: 20,
            borderRadius: "50%",
            display: "inline-flex",
            alignItems: "center",
            justifyContent: "center",
            background: collapsed ? COLOURS.grey100 : COLOURS.ink,
            color: collapsed ? COLOURS.muted : COLOURS.surface,
            transform: collapsed ? "rotate(-90deg)" : "none",
            transition: "transform .15s",
          }}
        >
          <ChevronDown size={12} />
        </span>
        <span style={{ fontWeight: 600, textTransform: "capitalize" }}>{label}</span>
        <span data-testid="group-count" style={{ color: COLOURS.muted }}>
          {countText(count)}
        </span>
      </button>
      <span style={{ flex: 1, height: 1, background: COLOURS.border }} />
    </div>
  );
}

export interface TagColours {
  background: string;
  color: string;
  border: string;
}

export function mainTagColours(tag: string): TagColours {
  if (isDocumentType(tag)) {
    const style = documentTypeStyle(tag);
    return { background: style.bg, color: style.color, border: style.dot };
  }
  return { background: COLOURS.amber100, color: COLOURS.amber800, border: COLOURS.amber400 };
}

/** The tags a typed text offers: in the given order, containing the text, not chosen, not the main tag. */
export function tagSuggestions(suggestions: readonly string[], typed: string, chosen: readonly string[], mainTag: string | undefined): string[] {
  const wanted = typed.trim().toLowerCase();
  return suggestions
    .filter((tag) => tag.toLowerCase().includes(wanted) && !chosen.includes(tag) && tag !== mainTag)
    .slice(0, 7);
}

export interface TagInputProps {
  tags: string[];
  onChange: (tags: string[]) => void;
  suggestions?: readonly string[];
  placeholder?: string;
  mainTag?: string;
  onMainTagChange?: (tag: string) => void;
  allowedMainTags?: readonly string[];
}

const chipStyle = { display: "inline-flex", alignItems: "center", gap: 4, padding: "2px 6px 2px 8px", borderRadius: 999, fontSize: 12, background: COLOURS.grey100, color: COLOURS.grey700 } as const;
const iconButton = { border: 0, background: "transparent", padding: 0, cursor: "pointer", display: "inline-flex", color: "inherit" } as const;

export function TagInput({ tags, onChange, suggestions = [], placeholder = "Ajouter un tag…", mainTag, onMainTagChange, allowedMainTags }: TagInputProps) {
  const [typed, setTyped] = useState("");
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [open]);

  const add = (raw: string) => {
    const tag = raw.trim().toLowerCase();
    setTyped("");
    setOpen(false);
    if (!tag || tag === mainTag || tags.includes(tag)) return;
    onChange([...tags, tag]);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      add(typed);
    } else if (event.key === "Backspace" && typed === "" && tags.length > 0) {
      onChange(tags.slice(0, -1));
    }
  };

  const canBeMain = (tag: string) => !allowedMainTags || allowedMainTags.includes(tag);
  const makeMain = (tag: string) => {
    if (!onMainTagChange) return;
    onChange(tags.filter((entry) => entry !== tag));
    onMainTagChange(tag);
  };
  const listed = open ? tagSuggestions(suggestions, typed, tags, mainTag) : [];
  const main = onMainTagChange && mainTag ? mainTagColours(mainTag) : null;

  return (
    <div ref={root} className="dms-tag-input" style={{ position: "relative" }}>
      <div style={{ display: "flex", flexWrap: "wrap", gap: 6, alignItems: "center", border: `1px solid ${COLOURS.border}`, borderRadius: 10, padding: "6px 8px", background: COLOURS.surface }}>
        {main && mainTag && (
          <span title="Main tag" style={{ ...chipStyle, background: main.background, color: main.color, border: `1px solid ${main.border}` }}>
            <Star size={11} fill="currentColor" />
            {mainTag}
            <button type="button" title="Remove main tag" aria-label="Remove main tag" style={iconButton} onClick={() => onMainTagChange?.("")}>
              <X size={11} />
            </button>
          </span>
        )}
        {tags.map((tag) => (
          <span key={tag} style={chipStyle}>
            {onMainTagChange && canBeMain(tag) && (
              <button type="button" title="Make main tag" aria-label={`Make ${tag} main tag`} style={iconButton} onClick={() => makeMain(tag)}>
                <Star size={11} />
              </button>
            )}
            {tag}
            <button type="button" title="Remove tag" aria-label={`Remove tag ${tag}`} style={iconButton} onClick={() => onChange(tags.filter((entry) => entry !== tag))}>
              <X size={11} />
            </button>
          </span>
        ))}
        <input
          value={typed}
          placeholder={tags.length === 0 && !mainTag ? placeholder : ""}
          onChange={(event) => {
            setTyped(event.target.value);
            setOpen(true);
          }}
          onFocus={() => setOpen(true)}
          onKeyDown={onKeyDown}
          style={{ flex: 1, minWidth: 80, border: 0, outline: "none", fontSize: 13, background: "transparent" }}
        />
      </div>
      {listed.length > 0 && (
        <ul role="listbox" style={{ position: "absolute", zIndex: 20, left: 0, right: 0, top: "100%", marginTop: 4, listStyle: "none", padding: 4, background: COLOURS.surface, border: `1px solid ${COLOURS.border}`, borderRadius: 10, boxShadow: "0 8px 24px rgba(0,0,0,.08)" }}>
          {listed.map((tag) => (
            <li key={tag} role="option" aria-selected={false}>
              <button type="button" className="dms-row-hover" onMouseDown={(event) => event.preventDefault()} onClick={() => add(tag)} style={{ ...iconButton, width: "100%", padding: "6px 8px", fontSize: 13 }}>
                #{tag}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
