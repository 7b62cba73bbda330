// Chooses the template a quick entry starts from: the chosen one shown, a searchable list by type.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { EntryTemplate } from "../templates/types";
import { selectorMatches, templateTypeInfo } from "../templates/templateRules";
import "../shared/listView.css";
import "../../../kit/motion.css";
import { Named } from "../../../kit/Isolate";

export interface TemplateSelectorProps {
  templates: readonly EntryTemplate[];
  templateId: string;
  onChangeTemplate: (id: string) => void;
}

export function TemplateSelector({ templates, templateId, onChangeTemplate }: TemplateSelectorProps) {
  const { t } = useTranslation("ais");
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const rootRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const chosen = templates.find((template) => String(template.id) === templateId) ?? templates[0];

  useEffect(() => {
    if (!open) return;
    const timer = setTimeout(() => searchRef.current?.focus(), 20);
    const onPress = (event: MouseEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => {
      clearTimeout(timer);
      document.removeEventListener("mousedown", onPress);
    };
  }, [open]);

  if (!chosen) return null;
  const info = templateTypeInfo(chosen.template_type);
  const Icon = info.icon;
  const listed = templates.filter((template) => {
    if (!search) return true;
    const type = templateTypeInfo(template.template_type);
    return [template.name, type.label, template.template_type].some((text) => selectorMatches(text, search));
  });
  const groups: { key: string; items: EntryTemplate[] }[] = [];
  for (const template of listed) {
    const key = templateTypeInfo(template.template_type).key;
    const group = groups.find((candidate) => candidate.key === key);
    if (group) group.items.push(template);
    else groups.push({ key, items: [template] });
  }

  return (
    <div className="ais-tsel" ref={rootRef}>
      <button
        type="button"
        className="ais-tsel-current"
        aria-expanded={open}
        onClick={() => {
          setSearch("");
          setOpen((shown) => !shown);
        }}
      >
        <span className="ais-tsel-tile" style={{ color: info.color, background: `${info.color}1f` }}>
          <Icon size={16} />
        </span>
        <span>
          <strong>
            <Named text={chosen.name} />
          </strong>
          <small style={{ color: info.color }}>{info.label.toUpperCase()}</small>
        </span>
      </button>
      {open && (
        <div className="ais-tsel-panel vesk-pop-in">
          <div className="ais-search">
            <input ref={searchRef} aria-label={t("templateSelector.search")} placeholder={t("templateSelector.search")} value={search} onChange={(event) => setSearch(event.target.value)} />
            {search && (
              <button type="button" aria-label="Clear search" onClick={() => setSearch("")}>
                ×
              </button>
            )}
          </div>
          {groups.map(({ key, items }) => {
            const type = templateTypeInfo(key);
            const TypeIcon = type.icon;
            return (
              <div key={key}>
                <div className="ais-menu-head">
                  <TypeIcon size={11} /> {type.label} · {items.length}
                </div>
                {items.map((template) => (
                  <button
                    key={String(template.id)}
                    type="button"
                    className="ais-menu-item"
                    onClick={() => {
                      onChangeTemplate(String(template.id));
                      setOpen(false);
                    }}
                  >
                    <Named text={template.name} />
                    {template === chosen && <span className="ais-tsel-check">✓</span>}
                  </button>
                ))}
              </div>
            );
          })}
          <div className="ais-tsel-foot">
            {listed.length === 0 ? t("templateSelector.noResult") : `${t("templateSelector.count", { n: listed.length })} · ${t("templateSelector.nav")}`}
          </div>
        </div>
      )}
    </div>
  );
}
