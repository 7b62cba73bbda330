// The search field and the correspondent, tag and type menus over the library's documents, shared
// by the document picker and the image entry's browser; each passes its own texts.
import { useEffect, useState } from "react";
import { Check, ChevronDown, Search, X } from "lucide-react";
import type { DmsClient } from "../../dms";
import { clientButtonLabel, countLabel, toggled, type PickerMenu } from "./pickerRules";
import "./dmsPicker.css";
import "../../../kit/motion.css";

export interface DocumentFilters {
  search: string;
  clientId: string;
  tags: string[];
  types: string[];
}

export const noFilters = (): DocumentFilters => ({ search: "", clientId: "all", tags: [], types: [] });

export interface FilterTexts {
  search: string;
  allClients: string;
  tags: string;
  noTags: string;
  types: string;
  noTypes: string;
}

interface Props {
  filters: DocumentFilters;
  onChange: (change: Partial<DocumentFilters>) => void;
  clients: readonly DmsClient[];
  /** Why the correspondent menu offers none of the company's, when it offers none. */
  clientsNote: string | null;
  tagNames: readonly string[];
  kinds: readonly string[];
  texts: FilterTexts;
  /** The browser darkens a chosen correspondent and lists the chosen tags and types as chips. */
  browser?: boolean;
}

export function DocumentFilterBar({ filters, onChange, clients, clientsNote, tagNames, kinds, texts, browser }: Props) {
  const [menu, setMenu] = useState<PickerMenu>(null);
  useEffect(() => {
    if (menu === null) return;
    const onPress = (event: MouseEvent) => {
      if (!(event.target as Element).closest(".dms-filter-wrap")) setMenu(null);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [menu]);
  const toggleMenu = (which: Exclude<PickerMenu, null>) => setMenu((m) => (m === which ? null : which));
  const dark = (on: boolean) => (on ? "dms-filter-dark" : undefined);

  return (
    <>
      <label className="dms-filter-search">
        <Search size={13} />
        <input placeholder={texts.search} value={filters.search} onChange={(e) => onChange({ search: e.target.value })} />
        {filters.search && (
          <button type="button" aria-label="Clear search" onClick={() => onChange({ search: "" })}>
            <X size={12} />
          </button>
        )}
      </label>
      <span className="dms-filter-wrap">
        <button type="button" className={dark(Boolean(browser) && filters.clientId !== "all")} onClick={() => toggleMenu("client")}>
          {clientButtonLabel(filters.clientId, clients)} <ChevronDown size={12} />
        </button>
        {menu === "client" && (
          <div className="dms-filter-menu" role="menu">
            {[{ id: "all", name: texts.allClients }, ...clients].map((client) => (
              <button
                type="button"
                role="menuitemradio"
                aria-checked={client.id === filters.clientId}
                key={client.id}
                onClick={() => {
                  onChange({ clientId: client.id });
                  setMenu(null);
                }}
              >
                <span className="dms-filter-check">{client.id === filters.clientId && <Check size={12} />}</span>
                {client.name}
              </button>
            ))}
            {clientsNote && <p role="note">{clientsNote}</p>}
          </div>
        )}
      </span>
      <span className="dms-filter-wrap">
        <button type="button" className={dark(filters.tags.length > 0)} onClick={() => toggleMenu("tags")}>
          {countLabel(texts.tags, filters.tags.length)} <ChevronDown size={12} />
        </button>
        {menu === "tags" && (
          <div className="dms-filter-menu" role="menu">
            {tagNames.length === 0 && <p>{texts.noTags}</p>}
            {tagNames.map((tag) => (
              <label key={tag}>
                <input type="checkbox" checked={filters.tags.includes(tag)} onChange={() => onChange({ tags: toggled(filters.tags, tag) })} />#
                {tag}
              </label>
            ))}
          </div>
        )}
      </span>
      <span className="dms-filter-wrap">
        <button type="button" className={dark(filters.types.length > 0)} onClick={() => toggleMenu("types")}>
          {countLabel(texts.types, filters.types.length)} <ChevronDown size={12} />
        </button>
        {menu === "types" && (
          <div className="dms-filter-menu" role="menu">
            {kinds.length === 0 && <p>{texts.noTypes}</p>}
            {kinds.map((kind) => (
              <label key={kind}>
                <input type="checkbox" checked={filters.types.includes(kind)} onChange={() => onChange({ types: toggled(filters.types, kind) })} />.
                {kind.toUpperCase()}
              </label>
            ))}
          </div>
        )}
      </span>
      {browser &&
        [...filters.tags.map((tag) => ({ key: `t-${tag}`, text: `#${tag}`, off: () => onChange({ tags: toggled(filters.tags, tag) }) })),
          ...filters.types.map((kind) => ({ key: `k-${kind}`, text: `.${kind.toUpperCase()}`, off: () => onChange({ types: toggled(filters.types, kind) }) })),
        ].map((chip) => (
          <button type="button" key={chip.key} className="dms-filter-chip" onClick={chip.off}>
            {chip.text} <X size={10} />
          </button>
        ))}
    </>
  );
}
