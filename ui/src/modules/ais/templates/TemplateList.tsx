// The company's templates, ten a page, grouped by type, with search and type tabs.
import { ChevronDown, FileText, Pencil, Search, Trash2, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../kit/Button";
import { Pagination } from "../../../kit/Pagination";
import { TEMPLATE_TYPES, templateMatches, templateTypeInfo } from "./templateRules";
import type { EntryTemplate } from "./types";
import { COLOURS } from "../../../kit/tokens";
import { Named } from "../../../kit/Isolate";

export interface TemplateListProps {
  templates: readonly EntryTemplate[];
  onAdd: () => void;
  onEdit: (template: EntryTemplate) => void;
  onDelete: (id: string) => void;
}

const PAGE = 10;

export function TemplateList({ templates, onAdd, onEdit, onDelete }: TemplateListProps) {
  const { t } = useTranslation("ais");
  const [search, setSearch] = useState("");
  const [tab, setTab] = useState("all");
  const [page, setPage] = useState(1);
  const [openId, setOpenId] = useState<string | null>(null);
  const matching = templates.filter((template) => templateMatches(template, search, tab));
  const shown = matching.slice((page - 1) * PAGE, page * PAGE);
  const groups: { key: string; items: EntryTemplate[] }[] = [];
  for (const template of shown) {
    const key = templateTypeInfo(template.template_type).key;
    const group = groups.find((g) => g.key === key);
    if (group) group.items.push(template);
    else groups.push({ key, items: [template] });
  }

  return (
    <div className="ais-list">
      <div className="ais-toolbar">
        <label className="ais-search">
          <Search size={14} />
          <input
            aria-label={t("templates.list.search")}
            placeholder={t("templates.list.search")}
            value={search}
            onChange={(event) => {
              setSearch(event.target.value);
              setPage(1);
            }}
          />
          {search && (
            <button type="button" aria-label="Clear search" onClick={() => setSearch("")}>
              <X size={11} />
            </button>
          )}
        </label>
        <div className="ais-view-switch" role="tablist">
          {[{ key: "all", label: t("templates.list.all"), icon: null, color: COLOURS.text }, ...TEMPLATE_TYPES].map((entry) => {
            const Icon = entry.icon;
            return (
              <button
                key={entry.key}
                type="button"
                role="tab"
                title={entry.label}
                aria-selected={tab === entry.key}
                aria-pressed={tab === entry.key}
                style={tab === entry.key ? { color: entry.color } : undefined}
                className="ais-tab"
                onClick={() => {
                  setTab(entry.key);
                  setPage(1);
                }}
              >
                {Icon ? <Icon size={13} /> : null} {entry.label}
              </button>
            );
          })}
        </div>
        <span className="ais-spacer" />
        <span className="ais-count">{t("templates.list.count", { n: matching.length })}</span>
      </div>
      <div className="ais-list-body">
        {matching.length === 0 ? (
          <div className="ais-list-state">
            <span className="ais-empty-icon">
              <FileText size={20} />
            </span>
            <strong>{t("templates.list.empty")}</strong>
            <Button onClick={onAdd}>{t("templates.list.newBtn")}</Button>
          </div>
        ) : (
          <table className="ais-list-table">
            <thead>
              <tr>
                <th style={{ width: 44 }} />
                <th>{t("templates.list.columns.template")}</th>
                <th style={{ width: 120 }}>{t("templates.list.columns.type")}</th>
                <th>{t("templates.list.columns.accounts")}</th>
                <th style={{ width: 90 }}>{t("templates.list.columns.lines")}</th>
                <th style={{ width: 110 }} />
              </tr>
            </thead>
            <tbody>
              {groups.map(({ key, items }) => {
                const type = templateTypeInfo(key);
                const TypeIcon = type.icon;
                return [
                  <tr key={`g-${key}`} className="ais-group-row">
                    <td colSpan={6} style={{ color: type.color }}>
                      <TypeIcon size={12} /> {type.label.toUpperCase()} · {items.length}
                    </td>
                  </tr>,
                  ...items.flatMap((template) => {
                    const id = String(template.id);
                    const open = openId === id;
                    const inputs = template.lines.filter((l) => l.is_input).length;
                    return [
                      <tr key={id} className="ais-entry-row" onClick={() => setOpenId(open ? null : id)}>
                        <td>
                          <span className="ais-tsel-tile" style={{ color: type.color, background: `${type.color}1f` }}>
                            <TypeIcon size={14} />
                          </span>
                        </td>
                        <td>
                          <strong className="ais-entry-label" style={{ maxWidth: 260 }}>
                            <Named text={template.name} />
                          </strong>
                          {template.description && (
                            <div className="ais-line-label">
                              <Named text={template.description} />
                            </div>
                          )}
                        </td>
                        <td>
                          <span className="ais-type" style={{ color: type.color, background: `${type.color}14` }}>
                            <TypeIcon size={12} /> {type.label}
                          </span>
                        </td>
                        <td>
                          {template.lines
                            .filter((l) => l.side === "debit")
                            .map((l, i) => (
                              <span key={`d${i}`} className="ais-acc-chip ais-chip-debit">
                                {l.account_num}
                              </span>
                            ))}
                          {template.lines
                            .filter((l) => l.side === "credit")
                            .map((l, i) => (
                              <span key={`c${i}`} className="ais-acc-chip ais-chip-credit">
                                {l.account_num}
                              </span>
                            ))}
                        </td>
                        <td className="ais-mono">
                          <span style={{ color: COLOURS.blue600 }}>{inputs}</span> · <span style={{ color: COLOURS.warning }}>{template.lines.length - inputs} ƒ</span>
                        </td>
                        <td onClick={(event) => event.stopPropagation()}>
                          <button type="button" className="ais-icon-btn" aria-label={`${t("templates.list.edit")} ${template.name}`} onClick={() => onEdit(template)}>
                            <Pencil size={13} />
                          </button>
                          <button type="button" className="ais-icon-btn" aria-label={`Delete ${template.name}`} onClick={() => onDelete(id)}>
                            <Trash2 size={13} />
                          </button>
                          <ChevronDown size={13} className={open ? "ais-chevron ais-chevron-open" : "ais-chevron"} />
                        </td>
                      </tr>,
                      ...(open
                        ? template.lines.map((line, index) => (
                            <tr key={`${id}-${index}`} className="ais-line-row ais-open">
                              <td>{line.side === "debit" ? "D" : "C"}</td>
                              <td colSpan={5}>
                                <span className={`ais-acc-chip ${line.side === "debit" ? "ais-chip-debit" : "ais-chip-credit"}`}>{line.account_num}</span>{" "}
                                <Named text={line.label_override} />{" "}
                                <span className="ais-chip">{line.is_input ? t("templates.list.inputBadge") : t("templates.list.formulaBadge")}</span>{" "}
                                {line.expr && <code dir="ltr">{line.expr}</code>}
                              </td>
                            </tr>
                          ))
                        : []),
                    ];
                  }),
                ];
              })}
            </tbody>
          </table>
        )}
      </div>
      {matching.length > PAGE && <Pagination currentPage={page} totalPages={Math.ceil(matching.length / PAGE)} totalItems={matching.length} onPageChange={setPage} />}
    </div>
  );
}
