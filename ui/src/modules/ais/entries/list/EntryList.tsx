// One page of the journal with its search, filters, two views, export and detail dialog. The
// entries and the filters are the page's; the list keeps only how it shows them.
import { Download, FileText, Filter, LayoutList, Search, Table2, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { formatDate } from "../../../../kit/dates";
import { loadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { PAGE_SIZE } from "../../../../kit/paginationRules";
import { Pagination } from "../../../../kit/Pagination";
import type { Entry } from "../types";
import { EntryCards } from "./EntryCards";
import { EntryDetail } from "./EntryDetail";
import { EntryJournal } from "./EntryJournal";
import { FilterMenu } from "./FilterMenu";
import { pageCount } from "./listRules";
import { TypeBadge } from "./TypeBadge";
import { useEntryListView } from "./useEntryListView";
import "../../shared/listView.css";
import "./entryList.css";
import "../../../../kit/motion.css";

export interface EntryListProps {
  entries: readonly Entry[];
  search: string;
  filterType: string;
  filterFrom: string;
  filterTo: string;
  currentPage: number;
  totalItems: number;
  isLoading: boolean;
  /** Why the last load failed; the entries passed are then those of an earlier load. */
  loadError: string | null;
  onRetry: () => void;
  onSearch: (text: string) => void;
  onFilter: (typeId: string) => void;
  onFilterFrom: (date: string) => void;
  onFilterTo: (date: string) => void;
  onPageChange: (page: number) => void;
}

const hasDetails = (entry: Entry) => !!entry.created_by || (entry.dms_refs?.length ?? 0) > 0;

export function EntryList(props: EntryListProps) {
  const { entries, search, filterType, filterFrom, filterTo, currentPage, totalItems, isLoading } = props;
  const load = loadView({ loading: isLoading, error: props.loadError, shown: entries.length > 0 });
  // A count of entries not read (a failed load, the first answer still coming) would read as none.
  const counted = load.status !== "failed" && !(isLoading && entries.length === 0);
  const { t } = useTranslation("ais");
  const {
    widthRef,
    filterRef,
    exportRef,
    narrow,
    tiny,
    view,
    setView,
    filterOpen,
    setFilterOpen,
    customOpen,
    setCustomOpen,
    exportOpen,
    exportEdge,
    toggleExport,
    runExport,
    canExport,
    openId,
    toggleEntry,
    detail,
    setDetail,
    filterActive,
    markedPreset,
    figureWidth,
  } = useEntryListView(props);

  const clearFilters = () => {
    props.onFilter("all");
    props.onFilterFrom("");
    props.onFilterTo("");
    setCustomOpen(false);
  };

  const badge = (entry: Entry) => <TypeBadge type={entry.entry_type} onOpen={hasDetails(entry) ? () => setDetail(entry) : undefined} />;
  const viewProps = { entries, narrow, tiny, figureWidth, badge };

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
                {formatDate(filterFrom) || "…"} → {formatDate(filterTo) || "…"}
              </span>
            )}
            <X size={12} />
          </button>
        )}
        <span className="ais-spacer" />
        {!tiny && counted && <span className="ais-count">{t("entryList.count", { n: totalItems })}</span>}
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
            <FilterMenu
              filterType={filterType}
              filterFrom={filterFrom}
              filterTo={filterTo}
              markedPreset={markedPreset}
              customOpen={customOpen}
              onCustomOpen={setCustomOpen}
              onFilter={props.onFilter}
              onFilterFrom={props.onFilterFrom}
              onFilterTo={props.onFilterTo}
              onClose={() => setFilterOpen(false)}
            />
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
          {/* No tooltip while the menu is open: it would show over the menu's first choice. */}
          <button type="button" title={exportOpen ? undefined : "Export"} aria-label="Export" aria-expanded={exportOpen} className="ais-tool" disabled={!canExport} onClick={(event) => toggleExport(event.currentTarget)}>
            <Download size={15} />
          </button>
          {exportOpen && canExport && (
            <div className={exportEdge === "left" ? "ais-menu ais-menu-left vesk-pop-in" : "ais-menu vesk-pop-in"} role="menu">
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
        <LoadViewFailure view={load} onRetry={props.onRetry} />
        {load.status === "failed" ? null : isLoading ? (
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
          <EntryCards {...viewProps} openId={openId} onToggle={toggleEntry} />
        ) : (
          <EntryJournal {...viewProps} />
        )}
      </div>
      {entries.length > 0 && !isLoading && (
        <Pagination currentPage={currentPage} totalPages={pageCount(totalItems, PAGE_SIZE)} totalItems={totalItems} onPageChange={props.onPageChange} />
      )}
      {detail && <EntryDetail entry={detail} onClose={() => setDetail(null)} />}
    </div>
  );
}
