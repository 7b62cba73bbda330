// The searchable drop-down of the types of third parties.
import { ChevronDown, X } from "lucide-react";
import { useState } from "react";
import type { TierType } from "../../stores";
import { UI_MONO } from "../../shared/constants";
import { useOutsidePress } from "../../../../kit/useOutsidePress";
import { COLOURS } from "../../../../kit/tokens";

interface Props {
  types: readonly TierType[];
  selectedId: string | null;
  onChange: (id: string) => void;
}

export function CodeBadge({ code, color }: { code: string; color: string | null | undefined }) {
  const c = color || COLOURS.faint;
  return (
    <span style={{ fontFamily: UI_MONO, fontSize: 10, fontWeight: 700, padding: "2px 6px", borderRadius: 4, color: c, background: `${c}1a` }}>
      {code}
    </span>
  );
}

export function TypePicker({ types, selectedId, onChange }: Props) {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const box = useOutsidePress(open, () => setOpen(false));
  const chosen = types.find((t) => t.id === selectedId) ?? null;


  const needle = search.toLowerCase();
  const shown = types.filter((t) => t.code.toLowerCase().includes(needle) || t.name.toLowerCase().includes(needle));

  return (
    <div ref={box} style={{ position: "relative" }}>
      <button
        type="button"
        aria-label="type"
        aria-expanded={open}
        onClick={() => {
          setSearch("");
          setOpen((v) => !v);
        }}
        style={{ display: "flex", alignItems: "center", gap: 8, padding: "5px 10px", border: `1px solid ${COLOURS.border}`, borderRadius: 6, background: COLOURS.surface, cursor: "pointer" }}
      >
        <CodeBadge code={chosen?.code ?? "…"} color={chosen?.color} />
        <span style={{ width: 180, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap", textAlign: "start", fontSize: 13 }}>
          {chosen?.name ?? "Sélectionner un type"}
        </span>
        <ChevronDown size={13} aria-hidden />
      </button>
      {open && (
        <div style={{ position: "absolute", top: "calc(100% + 4px)", insetInlineStart: 0, width: 280, background: COLOURS.surface, border: `1px solid ${COLOURS.border}`, borderRadius: 8, boxShadow: "0 8px 24px rgba(15,23,42,.12)", zIndex: 40 }}>
          <div style={{ display: "flex", alignItems: "center", padding: 6, borderBottom: `1px solid ${COLOURS.grey100}` }}>
            <input
              autoFocus
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              placeholder="Rechercher code ou nom…"
              style={{ flex: 1, border: "none", outline: "none", fontSize: 12 }}
            />
            {search && (
              <button type="button" aria-label="clear" onClick={() => setSearch("")} style={{ border: "none", background: "none", cursor: "pointer" }}>
                <X size={12} />
              </button>
            )}
          </div>
          <div role="listbox" style={{ maxHeight: 280, overflowY: "auto" }}>
            {shown.length === 0 && <div style={{ padding: 10, fontSize: 12, color: COLOURS.faint }}>Aucun type trouvé</div>}
            {shown.map((t) => (
              <div
                key={t.id}
                role="option"
                aria-selected={t.id === selectedId}
                onClick={() => {
                  onChange(t.id);
                  setOpen(false);
                }}
                style={{ display: "flex", alignItems: "center", gap: 8, padding: "6px 10px", cursor: "pointer", fontSize: 12, background: t.id === selectedId ? `${t.color || COLOURS.faint}14` : undefined }}
              >
                <CodeBadge code={t.code} color={t.color} />
                <span style={{ flex: 1 }}>{t.name}</span>
                {t.is_system && <span style={{ fontSize: 9, color: COLOURS.faint, fontFamily: UI_MONO }}>SYS</span>}
              </div>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}
