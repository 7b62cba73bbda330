import { ChevronDown, ChevronRight, List, Table } from "lucide-react";
import { Fragment, useEffect, useRef, useState } from "react";
import { formatDate } from "../../../kit/dates";
import { fmt } from "../../../kit/money";
import { PAGE_SIZE } from "../../../kit/paginationRules";
import { Pagination } from "../../../kit/Pagination";
import { ACCENT } from "../data/styles";
import { SearchField } from "../parts/SearchField";
import { StatusBadge } from "../parts/StatusBadge";
import type { ListedDocument } from "../rules/documentList";
import { pageCount } from "../rules/documentList";
import type { DocumentVariant } from "./documentVariants";
import { COLOURS } from "../../../kit/tokens";

export interface ListedStockDocument extends ListedDocument {
  id: string;
  total_qty: number;
  total_amount: number;
}

interface Props<T extends ListedStockDocument, D> {
  variant: DocumentVariant<T, D>;
  entries: readonly T[];
  search: string;
  filterStatus: string;
  currentPage: number;
  totalItems: number;
  onSearch: (text: string) => void;
  onFilter: (status: string) => void;
  onPageChange: (page: number) => void;
}

const NARROW_PX = 768;

function useNarrow() {
  const root = useRef<HTMLDivElement>(null);
  const [narrow, setNarrow] = useState(false);
  useEffect(() => {
    const element = root.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([entry]) => setNarrow(entry.contentRect.width < NARROW_PX));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { root, narrow };
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export function DocumentList<T extends ListedStockDocument, D>(props: Props<T, D>) {
  const { variant, entries } = props;
  const [view, setView] = useState<"cards" | "ledger">("cards");
  const [openId, setOpenId] = useState<string | null>(null);
  const { root, narrow } = useNarrow();
  const accent = ACCENT[variant.kind];

  return (
    <div ref={root} className="stk-doclist">
      <div className="stk-toolbar">
        <SearchField value={props.search} placeholder={variant.searchPlaceholder} onChange={props.onSearch} />
        <div className="stk-filters" role="group" aria-label="Status">
          {variant.statuses.map((status) => (
            <button
              key={status}
              type="button"
              className={props.filterStatus === status ? "is-active" : ""}
              onClick={() => props.onFilter(status)}
            >
              {capitalised(status)}
            </button>
          ))}
        </div>
        <span className="stk-muted stk-mono">
          {props.totalItems}
          {variant.countSuffix}
        </span>
        <div className="stk-views" role="group" aria-label="View">
          <button type="button" aria-label="Card view" className={view === "cards" ? "is-active" : ""} onClick={() => setView("cards")}>
            <Table size={14} />
          </button>
          <button type="button" aria-label="Ledger view" className={view === "ledger" ? "is-active" : ""} onClick={() => setView("ledger")}>
            <List size={14} />
          </button>
        </div>
      </div>
      <div className="stk-card">
        {entries.length === 0 ? (
          <div className="stk-empty">
            <strong>{variant.emptyTitle}</strong>
            <p>{variant.emptyText}</p>
          </div>
        ) : view === "cards" ? (
          <table className="stk-table">
            <thead>
              <tr>
                <th style={{ width: 100 }}>Date</th>
                {!narrow && <th style={{ width: 110 }}>Status</th>}
                <th>{variant.nameColumn}</th>
                <th className="stk-num" style={{ width: 140 }}>
                  Amount
                </th>
                <th style={{ width: 30 }} />
              </tr>
            </thead>
            <tbody>
              {entries.map((document) => {
                const open = openId === document.id;
                const party = variant.partyOf(document);
                return (
                  <Fragment key={document.id}>
                    <tr className="stk-row" onClick={() => setOpenId(open ? null : document.id)}>
                      <td className="stk-mono">{formatDate(document.date)}</td>
                      {!narrow && (
                        <td>
                          <StatusBadge kind={variant.kind} status={document.status} />
                        </td>
                      )}
                      <td>
                        <strong>{document.reference}</strong>
                        {party && <span className="stk-muted"> · {party}</span>}
                      </td>
                      <td className="stk-num stk-mono">{fmt(document.total_amount)}</td>
                      <td>{open ? <ChevronDown size={14} /> : <ChevronRight size={14} />}</td>
                    </tr>
                    {open &&
                      variant.linesOf(document).map((line, index) => (
                        <tr key={index} className="stk-subrow">
                          <td colSpan={narrow ? 2 : 3}>
                            {line.badge} {line.name} · {line.qty} {line.unit}
                            {line.extra}
                          </td>
                          <td className="stk-num stk-mono">{fmt(line.amount)}</td>
                          <td />
                        </tr>
                      ))}
                  </Fragment>
                );
              })}
            </tbody>
          </table>
        ) : (
          <table className="stk-table">
            <thead>
              <tr>
                <th style={{ width: 100 }}>Date</th>
                <th style={{ width: 220 }}>Document</th>
                <th>Article</th>
                <th className="stk-num" style={{ width: 90 }}>
                  Qty
                </th>
                <th className="stk-num" style={{ width: 140 }}>
                  {variant.ledgerAmount}
                </th>
              </tr>
            </thead>
            <tbody>
              {entries.map((document, position) => (
                <Fragment key={document.id}>
                  {variant.linesOf(document).map((line, index) => (
                    <tr key={index} style={{ background: position % 2 === 1 ? COLOURS.sand50 : "transparent" }}>
                      <td className="stk-mono">{index === 0 ? formatDate(document.date) : ""}</td>
                      <td>
                        {index === 0 && (
                          <>
                            <StatusBadge kind={variant.kind} status={document.status} /> <strong>{document.reference}</strong>
                          </>
                        )}
                      </td>
                      <td>{line.name}</td>
                      <td className="stk-num stk-mono" style={{ color: accent }}>
                        {variant.qtySign}
                        {line.qty}
                      </td>
                      <td className="stk-num stk-mono">{fmt(line.amount)}</td>
                    </tr>
                  ))}
                  <tr className="stk-subtotal" style={{ background: position % 2 === 1 ? COLOURS.sand50 : "transparent" }}>
                    <td colSpan={3} />
                    <td className="stk-num stk-mono">{document.total_qty}</td>
                    <td className="stk-num stk-mono">{fmt(document.total_amount)}</td>
                  </tr>
                </Fragment>
              ))}
            </tbody>
          </table>
        )}
      </div>
      {entries.length > 0 && (
        <Pagination
          currentPage={props.currentPage}
          totalPages={pageCount(props.totalItems, PAGE_SIZE)}
          totalItems={props.totalItems}
          onPageChange={props.onPageChange}
        />
      )}
    </div>
  );
}
