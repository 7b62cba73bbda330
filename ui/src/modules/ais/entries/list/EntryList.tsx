// One page of the journal with its search, filters, two views, export and detail dialog. The
// entries and the filters are the page's; the list keeps only how it shows them.
import { Bot, ChevronDown, Download, FileText, Filter, LayoutGrid, LayoutList, Paperclip, Pencil, Search, Table2, User, X, Zap } from "lucide-react";
import type { LucideIcon } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router-dom";
import { currentCompanyAtom } from "../../../../shell/session";
import { useAtomValue } from "../../../../shell/state/jotai";
import { buildCompanyHeader, exportCsv, exportXlsx, utcDateStamp } from "../../export";
import { ENTRY_TYPES, getTypeInfo } from "../../shared/aisData";
import { fmt } from "../../../../kit/format";
import { PAGE_SIZE } from "../../../../kit/paginationRules";
import { Pagination } from "../../../../kit/Pagination";
import { useOutsidePress } from "../../../../kit/useOutsidePress";
import type { DmsRef, Entry, EntryLine } from "../types";
import { EntryDetail } from "./EntryDetail";
import { DATE_PRESETS, exportRows, matchingPreset, menuEdge, pageCount } from "./listRules";
import { TypeBadge } from "./TypeBadge";
import "./entryList.css";

export interface EntryListProps {
  entries: readonly Entry[];
  search: string;
  filterType: string;
  filterFrom: string;
  filterTo: string;
  currentPage: number;
  totalItems: number;
  isLoading: boolean;
  onSearch: (text: string) => void;
  onFilter: (typeId: string) => void;
  onFilterFrom: (date: string) => void;
  onFilterTo: (date: string) => void;
  onPageChange: (page: number) => void;
}

interface TypeChoice {
  id: string;
  name: string;
  icon: LucideIcon;
  color: string;
}

const SOURCE_TYPES: readonly TypeChoice[] = [
  { id: "manual", name: "Manual", icon: Pencil, color: "#6366f1" },
  { id: "ai", name: "AI", icon: Bot, color: "#0ea5e9" },
  { id: "quick", name: "Quick", icon: Zap, color: "#f59e0b" },
];

function useWidth() {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(1000);
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([item]) => item && setWidth(item.contentRect.width));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}

const hasDetails = (entry: Entry) => !!entry.created_by || (entry.dms_refs?.length ?? 0) > 0;
const amount = (value: number | undefined) => (value ? fmt(value) : "—");
const sideColor = (line: EntryLine) => (line.debit ? "#059669" : "#ea580c");

export function EntryList(props: EntryListProps) {
  const { entries, search, filterType, filterFrom, filterTo, currentPage, totalItems, isLoading } = props;
  const { t } = useTranslation("ais");
  const company = useAtomValue(currentCompanyAtom);
  const navigate = useNavigate();
  const { ref: widthRef, width } = useWidth();
  const narrow = width < 768;
  const tiny = width < 500;
  const [view, setView] = useState<"card" | "ledger">("card");
  const [filterOpen, setFilterOpen] = useState(false);
  const [exportOpen, setExportOpen] = useState(false);
  const [exportEdge, setExportEdge] = useState<"left" | "right">("right");
  const [customOpen, setCustomOpen] = useState(false);
  const [openId, setOpenId] = useState<string | null>(null);
  const [detail, setDetail] = useState<Entry | null>(null);
  const filterRef = useOutsidePress(filterOpen, () => setFilterOpen(false));
  const exportRef = useOutsidePress(exportOpen, () => setExportOpen(false));

  const filterActive = filterType !== "all" || !!filterFrom || !!filterTo;
  const now = new Date();
  const markedPreset = customOpen || filterFrom || filterTo ? matchingPreset(filterFrom, filterTo, now) : null;

  const toggleExport = (event: React.MouseEvent<HTMLButtonElement>) => {
    const list = widthRef.current;
    if (list) setExportEdge(menuEdge(event.currentTarget.getBoundingClientRect(), list.getBoundingClientRect()));
    setExportOpen((open) => !open);
  };

  const clearFilters = () => {
    props.onFilter("all");
    props.onFilterFrom("");
    props.onFilterTo("");
    setCustomOpen(false);
  };

  const runExport = (format: "xlsx" | "csv") => {
    const rows = exportRows(entries);
    const fileName = `Ecritures_${utcDateStamp()}`;
    if (format === "xlsx") exportXlsx(rows, fileName, "Écritures", buildCompanyHeader(company, "Journal des Écritures"));
    else exportCsv(rows, fileName);
    setExportOpen(false);
  };

  const docChips = (refs: readonly DmsRef[]) =>
    refs.map((ref) => (
      <button
        key={ref.id}
        type="button"
        className="ais-list-doc"
        onClick={(event) => {
          event.stopPropagation();
          navigate(`/dms/main/view/${encodeURIComponent(ref.id)}`);
        }}
      >
        <Paperclip size={10} /> {ref.text || ref.id}
      </button>
    ));

  const lineAccount = (line: EntryLine) => (
    <span className="ais-line-account">
      <span className="ais-acc-chip" style={{ color: sideColor(line), background: `${sideColor(line)}14` }}>
        {line.account_num || "—"}
      </span>
      {!tiny && (
        <span className="ais-line-names">
          {line.account_name || ""}
          {line.tier_name && (
            <>
              {" : "}
              <b className="ais-tier-name-list">{line.tier_name}</b>
            </>
          )}
          {line.label && <span className="ais-line-label"> · {line.label}</span>}
        </span>
      )}
    </span>
  );

  const lineAmounts = (line: EntryLine) =>
    narrow ? (
      <td className="ais-num" style={{ color: sideColor(line) }}>
        {amount(line.debit || line.credit)}
      </td>
    ) : (
      <>
        <td className="ais-num ais-debit">{amount(line.debit)}</td>
        <td className="ais-num ais-credit">{amount(line.credit)}</td>
      </>
    );

  const badge = (entry: Entry) => <TypeBadge type={entry.entry_type} onOpen={hasDetails(entry) ? () => setDetail(entry) : undefined} />;
  const refChip = (entry: Entry) =>
    entry.ref_code && (
      <span className="ais-ref-chip" style={{ color: getTypeInfo(entry.entry_type).color }}>
        {entry.ref_code}
      </span>
    );

  const cardView = (
    <table className="ais-list-table">
      <thead>
        <tr>
          <th style={{ width: 108 }}>{t("common.date")}</th>
          {!narrow && <th style={{ width: 92 }}>{t("entryList.columns.type")}</th>}
          <th>{t("common.label")}</th>
          {narrow ? (
            <th className="ais-num" style={{ width: 120 }}>
              {t("entryList.columns.amount")}
            </th>
          ) : (
            <>
              <th className="ais-num" style={{ width: 120 }}>
                {t("common.debit")}
              </th>
              <th className="ais-num" style={{ width: 120 }}>
                {t("common.credit")}
              </th>
            </>
          )}
          <th style={{ width: 36 }} />
        </tr>
      </thead>
      <tbody>
        {entries.map((entry) => {
          const id = String(entry.id);
          const open = openId === id;
          const color = getTypeInfo(entry.entry_type).color;
          const refs = entry.dms_refs ?? [];
          const span = narrow ? 4 : 6;
          return [
            <tr
              key={id}
              className={open ? "ais-entry-row ais-open" : "ais-entry-row"}
              style={open ? { boxShadow: `inset 3px 0 0 ${color}` } : undefined}
              onClick={() => setOpenId(open ? null : id)}
            >
              <td className="ais-mono">
                {entry.date}
                {refChip(entry)}
              </td>
              {!narrow && (
                <td>
                  {badge(entry)}
                  <span className="ais-entry-marks">
                    {entry.created_by && <User size={11} />}
                    {refs.length > 0 && `${refs.length} doc`}
                  </span>
                </td>
              )}
              <td>
                <span className="ais-entry-label" style={{ maxWidth: tiny ? 100 : narrow ? 150 : 250 }}>
                  {entry.label}
                </span>
              </td>
              <td className="ais-num">{fmt(entry.total_debit ?? 0)}</td>
              {!narrow && <td className="ais-num">{fmt(entry.total_credit ?? 0)}</td>}
              <td>
                <ChevronDown size={14} className={open ? "ais-chevron ais-chevron-open" : "ais-chevron"} />
              </td>
            </tr>,
            ...(open
              ? entry.lines.map((line) => (
                  <tr key={`${id}-${line.id}`} className="ais-line-row ais-open" style={{ boxShadow: `inset 3px 0 0 ${color}` }}>
                    <td colSpan={narrow ? 2 : 3}>{lineAccount(line)}</td>
                    {lineAmounts(line)}
                    <td />
                  </tr>
                ))
              : []),
            ...(open && refs.length > 0
              ? [
                  <tr key={`${id}-docs`} className="ais-docs-row">
                    <td colSpan={span}>
                      <span className="ais-caps">Docs</span> {docChips(refs)}
                    </td>
                  </tr>,
                ]
              : []),
          ];
        })}
      </tbody>
    </table>
  );

  const ledgerView = (
    <table className="ais-list-table ais-ledger">
      <thead>
        <tr>
          <th style={{ width: 112 }}>{t("common.date")}</th>
          <th>{t("entryList.columns.description")}</th>
          <th>{t("entryList.columns.accountTier")}</th>
          {narrow ? (
            <th className="ais-num" style={{ width: 88 }}>
              {t("entryList.columns.amount")}
            </th>
          ) : (
            <>
              <th className="ais-num" style={{ width: 88 }}>
                {t("common.debit")}
              </th>
              <th className="ais-num" style={{ width: 88 }}>
                {t("common.credit")}
              </th>
            </>
          )}
        </tr>
      </thead>
      <tbody>
        {entries.map((entry, position) => {
          const id = String(entry.id);
          const color = getTypeInfo(entry.entry_type).color;
          const ground = position % 2 ? "#fdfcfb" : undefined;
          return [
            ...entry.lines.map((line, index) => (
              <tr
                key={`${id}-${line.id}`}
                className="ais-ledger-row"
                style={{ background: ground, boxShadow: `inset 3px 0 0 ${index === 0 ? color : `${color}33`}`, animationDelay: `${(position * 3 + index) * 12}ms` }}
              >
                <td className="ais-mono">
                  {index === 0 && (
                    <>
                      {entry.date}
                      {refChip(entry)}
                    </>
                  )}
                </td>
                <td>
                  {index === 0 && (
                    <span className="ais-ledger-desc">
                      {!tiny && badge(entry)}
                      <span className="ais-entry-label" style={{ maxWidth: tiny ? 80 : narrow ? 120 : 160 }}>
                        {entry.label}
                      </span>
                      <span className="ais-ledger-docs">{docChips(entry.dms_refs ?? [])}</span>
                    </span>
                  )}
                </td>
                <td>{lineAccount(line)}</td>
                {lineAmounts(line)}
              </tr>
            )),
            <tr key={`${id}-total`} className="ais-ledger-total" style={{ background: ground }}>
              <td colSpan={3} />
              <td className="ais-num">
                <b>{fmt(entry.total_debit ?? 0)}</b>
              </td>
              {!narrow && (
                <td className="ais-num">
                  <b>{fmt(entry.total_credit ?? 0)}</b>
                </td>
              )}
            </tr>,
            <tr key={`${id}-rule`} className="ais-ledger-rule">
              <td colSpan={narrow ? 4 : 5} />
            </tr>,
          ];
        })}
      </tbody>
    </table>
  );

  const typeChoice = (choice: TypeChoice) => {
    const Icon = choice.icon;
    const chosen = filterType === choice.id;
    return (
      <button
        key={choice.id}
        type="button"
        className="ais-menu-item"
        style={chosen ? { color: choice.color, background: `${choice.color}14` } : undefined}
        aria-pressed={chosen}
        onClick={() => {
          props.onFilter(choice.id);
          setFilterOpen(false);
        }}
      >
        <Icon size={14} color={choice.color} /> {choice.name}
        {chosen && <span className="ais-dot" style={{ background: choice.color }} />}
      </button>
    );
  };

  return (
    <div className="ais-list" ref={widthRef}>
      <div className="ais-toolbar">
        <label className="ais-search">
          <Search size={14} />
          <input aria-label={t("entryList.search")} placeholder={t("entryList.search")} value={search} onChange={(event) => props.onSearch(event.target.value)} />
          {search && (
            <button type="button" aria-label="Clear search" onClick={() => props.onSearch("")}>
              <X size={11} />
            </button>
          )}
        </label>
        {filterActive && (
          <button type="button" className="ais-filter-chip" aria-label="Clear filters" onClick={clearFilters}>
            <Filter size={12} />
            {filterType !== "all" && <span>{filterType}</span>}
            {(filterFrom || filterTo) && (
              <span>
                {filterFrom || "…"} → {filterTo || "…"}
              </span>
            )}
            <X size={12} />
          </button>
        )}
        <span className="ais-spacer" />
        {!tiny && <span className="ais-count">{t("entryList.count", { n: totalItems })}</span>}
        <div className="ais-menu-anchor" ref={filterRef}>
          <button
            type="button"
            title="Filter"
            aria-label="Filter"
            aria-expanded={filterOpen}
            className={filterActive ? "ais-tool ais-tool-active" : "ais-tool"}
            onClick={() => setFilterOpen((open) => !open)}
          >
            <Filter size={15} />
          </button>
          {filterOpen && (
            <div className="ais-menu sf" role="menu">
              <div className="ais-menu-head">Type</div>
              {typeChoice({ id: "all", name: t("common.all"), icon: LayoutGrid, color: "#6b7280" })}
              {SOURCE_TYPES.map(typeChoice)}
              <hr />
              {ENTRY_TYPES.map(typeChoice)}
              <hr />
              <div className="ais-menu-head">Période</div>
              {DATE_PRESETS.map((preset) => (
                <button
                  key={preset.id}
                  type="button"
                  className={markedPreset === preset.id ? "ais-menu-item ais-menu-marked" : "ais-menu-item"}
                  aria-pressed={markedPreset === preset.id}
                  onClick={() => {
                    const range = preset.range(new Date());
                    props.onFilterFrom(range.from);
                    props.onFilterTo(range.to);
                    setCustomOpen(false);
                  }}
                >
                  {preset.label}
                  {markedPreset === preset.id && <span className="ais-dot" />}
                </button>
              ))}
              <button type="button" className="ais-menu-item" aria-expanded={customOpen} onClick={() => setCustomOpen((open) => !open)}>
                Custom range
              </button>
              {customOpen && (
                <div className="ais-custom-range">
                  <input type="date" aria-label="From" value={filterFrom} onChange={(event) => props.onFilterFrom(event.target.value)} />
                  <input type="date" aria-label="To" value={filterTo} onChange={(event) => props.onFilterTo(event.target.value)} />
                </div>
              )}
            </div>
          )}
        </div>
        <div className="ais-view-switch">
          <button type="button" aria-label="Card view" aria-pressed={view === "card"} onClick={() => setView("card")}>
            <Table2 size={14} />
          </button>
          <button type="button" aria-label="Journal view" aria-pressed={view === "ledger"} onClick={() => setView("ledger")}>
            <LayoutList size={14} />
          </button>
        </div>
        <div className="ais-menu-anchor" ref={exportRef}>
          <button type="button" title="Export" aria-label="Export" className="ais-tool" disabled={entries.length === 0} onClick={toggleExport}>
            <Download size={15} />
          </button>
          {exportOpen && (
            <div className={exportEdge === "left" ? "ais-menu ais-menu-left sf" : "ais-menu sf"} role="menu">
              <button type="button" className="ais-menu-item" onClick={() => runExport("xlsx")}>
                Excel (.xlsx)
              </button>
              <button type="button" className="ais-menu-item" onClick={() => runExport("csv")}>
                CSV (.csv)
              </button>
            </div>
          )}
        </div>
      </div>

      <div className="ais-list-body">
        {isLoading ? (
          <div className="ais-list-state">{t("common.loading")}</div>
        ) : entries.length === 0 ? (
          <div className="ais-list-state">
            <span className="ais-empty-icon">
              <FileText size={20} />
            </span>
            <strong>{t("entryList.empty")}</strong>
            <span>{t("entryList.emptyDesc")}</span>
          </div>
        ) : view === "card" ? (
          cardView
        ) : (
          ledgerView
        )}
      </div>
      {entries.length > 0 && !isLoading && (
        <Pagination currentPage={currentPage} totalPages={pageCount(totalItems, PAGE_SIZE)} totalItems={totalItems} onPageChange={props.onPageChange} />
      )}
      {detail && <EntryDetail entry={detail} onClose={() => setDetail(null)} />}
    </div>
  );
}
