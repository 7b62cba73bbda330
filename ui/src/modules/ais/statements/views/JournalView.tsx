import { ChevronDown, ChevronRight } from "lucide-react";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { Fragment, useEffect, useState } from "react";
import { formatDate } from "../../../../kit/dates";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { EMPTY_PAGE, entryListAtoms, entryListView, loadEntriesAtom } from "../../entries/entries.store";
import { exportStyledXlsx } from "../../export";
import type { ReportLang } from "../books/bookRows";
import { formatPlainAmount } from "../format/amounts";
import { ExcelButton } from "./ExcelButton";
import { entryTypeBadge, JOURNAL_TEXTS, journalExport } from "./exportRows";
import { dirOf, LOADING } from "./viewTexts";
import { toggled } from "../../../../kit/sets";
import { Named } from "../../../../kit/Isolate";

const LIMIT = 50;
const T = {
  empty: { fr: "Aucune écriture pour cette période", en: "No entries in this period", ar: "لا توجد قيود في هذه الفترة" },
  count: { fr: "écritures", en: "entries", ar: "قيد" },
};

export function JournalView({ from, to, lang }: { from: string; to: string; lang: ReportLang }) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const held = useAtomValue(entryListAtoms.statements);
  const loadEntries = useSetAtom(loadEntriesAtom);
  const period = `${companyId}|${from}|${to}`;
  // A new period starts on page 1, in the same render, so only page 1 is asked for.
  const [paging, setPaging] = useState({ period, page: 1 });
  const page = paging.period === period ? paging.page : 1;
  // The journal page's list, or another period's, never shows under this period.
  const { view: load, shown } = entryListView(held, { from, to, page, limit: LIMIT });
  const { data, total } = shown ?? EMPTY_PAGE;
  const [open, setOpen] = useState<ReadonlySet<string>>(new Set());
  const reload = () => {
    if (companyId && from && to) void loadEntries({ view: "statements", companyId, params: { from, to, page, limit: LIMIT } });
  };
  useEffect(() => {
    if (companyId && from && to) void loadEntries({ view: "statements", companyId, params: { from, to, page, limit: LIMIT } });
  }, [companyId, from, to, page, loadEntries]);
  const pages = Math.ceil(total / LIMIT);
  const heads = JOURNAL_TEXTS.heads[lang];
  const flip = (id: string) =>
    setOpen((o) => toggled(o, id));
  if (load.status === "loading") return <p className="stm-muted">{LOADING}</p>;
  if (load.status === "failed") return <LoadViewFailure view={load} onRetry={reload} />;
  if (data.length === 0) return <div className="stm-empty" dir={dirOf(lang)}>{T.empty[lang]}</div>;
  return (
    <div dir={dirOf(lang)}>
      <LoadViewFailure view={load} onRetry={reload} />
      <div className="stm-tools">
        <span data-testid="journal-count">
          {total} {T.count[lang]}
        </span>
        <ExcelButton onClick={() => exportStyledXlsx({ ...journalExport(data, from, to, lang), company })} />
      </div>
      <table className="stm-table">
        <thead>
          <tr>
            {[0, 1, 2, 3].map((i) => (
              <th key={i}>{heads[i]}</th>
            ))}
            <th className="num">{heads[6]}</th>
            <th className="num">{heads[7]}</th>
            <th />
          </tr>
        </thead>
        <tbody>
          {data.map((e) => {
            const id = String(e.id);
            const badge = entryTypeBadge(e.entry_type);
            const expanded = open.has(id);
            return (
              <Fragment key={id}>
                <tr className="stm-clickable" onClick={() => flip(id)}>
                  <td className="stm-date">{formatDate(e.date)}</td>
                  <td>{e.ref_code ? <span className="stm-chip" style={{ color: badge.color }}>{e.ref_code}</span> : "—"}</td>
                  <td>
                    <Named text={e.label} />
                  </td>
                  <td>
                    <span className="stm-chip" style={{ color: badge.color }}>
                      {badge.label.toUpperCase()}
                    </span>
                  </td>
                  <td className="num">{formatPlainAmount(e.total_debit)}</td>
                  <td className="num">{formatPlainAmount(e.total_credit)}</td>
                  <td>{expanded ? <ChevronDown size={12} /> : <ChevronRight size={12} />}</td>
                </tr>
                {expanded &&
                  e.lines.map((l) => (
                    <tr key={`${id}-${l.id}`} className="stm-muted">
                      <td />
                      <td>
                        <span className="stm-chip">{l.account_num}</span>
                      </td>
                      <td colSpan={2}>
                        <Named text={l.account_name ?? ""} />
                        {l.tier_name && (
                          <>
                            {" · "}
                            <Named text={l.tier_name} />
                          </>
                        )}{" "}
                        <Named text={l.label ?? ""} />
                      </td>
                      <td className="num">{formatPlainAmount(l.debit)}</td>
                      <td className="num">{formatPlainAmount(l.credit)}</td>
                      <td />
                    </tr>
                  ))}
              </Fragment>
            );
          })}
        </tbody>
      </table>
      {pages > 1 && (
        <div className="stm-tools">
          <button type="button" className="stm-toggle" disabled={page <= 1} onClick={() => setPaging({ period, page: page - 1 })}>
            ←
          </button>
          <span>
            {page} / {pages}
          </span>
          <button type="button" className="stm-toggle" disabled={page >= pages} onClick={() => setPaging({ period, page: page + 1 })}>
            →
          </button>
        </div>
      )}
    </div>
  );
}
