import { LayoutGrid, List, Search, X } from "lucide-react";
import { useState, type RefObject } from "react";
import type { DmsClient, LibraryFilters } from "../../state/types";
import { DropdownItem, FilterDropdown } from "./FilterDropdown";
import { COLOURS } from "../../../../kit/tokens";

type Open = "client" | "tags" | "types" | null;

interface Props {
  filters: LibraryFilters;
  change: (patch: Partial<LibraryFilters>) => void;
  clients: readonly DmsClient[];
  /** Why the correspondent menu offers none of the company's, when it offers none. */
  clientsNote: string | null;
  tagNames: readonly string[];
  types: readonly string[];
  searchBox: RefObject<HTMLInputElement | null>;
}

const toggled = (list: string[], value: string) => (list.includes(value) ? list.filter((v) => v !== value) : [...list, value]);
const chip = { display: "inline-flex", alignItems: "center", gap: 4, height: 26, padding: "0 8px", borderRadius: 999, border: 0, background: COLOURS.indigo50, color: COLOURS.indigo800, fontSize: 11.5, cursor: "pointer" } as const;

export function FilterBar({ filters, change, clients, clientsNote, tagNames, types, searchBox }: Props) {
  const [open, setOpen] = useState<Open>(null);
  const toggle = (which: Open) => setOpen((current) => (current === which ? null : which));
  const close = () => setOpen(null);
  const clientLabel = filters.clientId === "all" ? "Tous les clients" : (clients.find((c) => c.id === filters.clientId)?.name ?? "Client");
  const count = (label: string, n: number) => (n ? `${label} (${n})` : label);
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap", padding: "12px 0" }}>
      <label style={{ display: "flex", alignItems: "center", gap: 6, height: 34, padding: "0 10px", borderRadius: 9, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, minWidth: 220 }}>
        <Search size={14} color={COLOURS.faint} />
        <input ref={searchBox} value={filters.search} onChange={(e) => change({ search: e.target.value })} placeholder="Rechercher…" aria-label="Rechercher" style={{ border: 0, outline: "none", flex: 1, fontSize: 13 }} />
        {filters.search && (
          <button type="button" aria-label="Clear search" onClick={() => change({ search: "" })} style={{ border: 0, background: "transparent", cursor: "pointer", display: "inline-flex" }}>
            <X size={13} />
          </button>
        )}
      </label>
      <FilterDropdown label={clientLabel} active={filters.clientId !== "all"} open={open === "client"} onToggle={() => toggle("client")} onClose={close}>
        <DropdownItem checked={filters.clientId === "all"} label="Tous les clients" onSelect={() => (change({ clientId: "all" }), close())} />
        {clients.map((client) => (
          <DropdownItem key={client.id} checked={filters.clientId === client.id} label={client.name} onSelect={() => (change({ clientId: client.id }), close())} />
        ))}
        {clientsNote && (
          <p role="note" style={{ margin: 8, maxWidth: 260, fontSize: 12, color: COLOURS.muted }}>
            {clientsNote}
          </p>
        )}
      </FilterDropdown>
      <FilterDropdown label={count("Tags", filters.tags.length)} active={filters.tags.length > 0} open={open === "tags"} onToggle={() => toggle("tags")} onClose={close}>
        {tagNames.map((tag) => (
          <DropdownItem key={tag} box checked={filters.tags.includes(tag)} label={`#${tag}`} onSelect={() => change({ tags: toggled(filters.tags, tag) })} />
        ))}
      </FilterDropdown>
      <FilterDropdown label={count("Types", filters.types.length)} active={filters.types.length > 0} open={open === "types"} onToggle={() => toggle("types")} onClose={close}>
        {types.length === 0 && <p style={{ margin: 8, fontSize: 12, color: COLOURS.muted }}>No file types yet</p>}
        {types.map((type) => (
          <DropdownItem key={type} box checked={filters.types.includes(type)} label={`.${type.toUpperCase()}`} onSelect={() => change({ types: toggled(filters.types, type) })} />
        ))}
      </FilterDropdown>
      {filters.tags.map((tag) => (
        <button key={`tag-${tag}`} type="button" style={chip} aria-label={`Remove filter #${tag}`} onClick={() => change({ tags: filters.tags.filter((t) => t !== tag) })}>
          {`#${tag}`} <X size={11} />
        </button>
      ))}
      {filters.types.map((type) => (
        <button key={`type-${type}`} type="button" style={chip} aria-label={`Remove filter .${type.toUpperCase()}`} onClick={() => change({ types: filters.types.filter((t) => t !== type) })}>
          {`.${type.toUpperCase()}`} <X size={11} />
        </button>
      ))}
      <div role="group" aria-label="View" style={{ marginLeft: "auto", display: "flex", border: `1px solid ${COLOURS.border}`, borderRadius: 9, overflow: "hidden" }}>
        {(
          [
            ["grid", LayoutGrid, "Grid view"],
            ["list", List, "List view"],
          ] as const
        ).map(([mode, Icon, label]) => (
          <button key={mode} type="button" aria-label={label} aria-pressed={filters.viewMode === mode} onClick={() => change({ viewMode: mode })} style={{ width: 34, height: 32, border: 0, background: filters.viewMode === mode ? COLOURS.ink : COLOURS.surface, color: filters.viewMode === mode ? COLOURS.surface : COLOURS.grey700, cursor: "pointer" }}>
            <Icon size={14} />
          </button>
        ))}
      </div>
    </div>
  );
}
