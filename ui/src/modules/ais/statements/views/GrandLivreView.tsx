import { useEffect, useState } from "react";
import { loadView, subjectLoadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { formatDate } from "../../../../kit/dates";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { accountLedgerAtom, accountLedgerErrorAtom, accountLedgerForAtom, accountLedgerLoadingAtom, ledgerSubject, loadAccountLedgerAtom } from "../../stores";
import { exportStyledXlsx } from "../../export";
import { ownRows, type ReportLang } from "../books/bookRows";
import { ledgerSummaryRows, ledgerSummaryTotals } from "../books/ledgerSummary";
import { formatPlainAmount, formatStatementAmount, toCentimes } from "../format/amounts";
import { AccountCells } from "./AccountCells";
import { ExcelButton } from "./ExcelButton";
import { GL_TEXTS, ledgerDetailExport, ledgerSummaryExport } from "./exportRows";
import { useTrialBalances } from "./useBookData";
import { COMMON, dirOf, LOADING, matchesAccount, RETRY } from "./viewTexts";
import { COLOURS } from "../../../../kit/tokens";
import { Named } from "../../../../kit/Isolate";

const SEARCH = { fr: "Rechercher un compte…", en: "Search accounts…", ar: "بحث..." };
const tone = (v: number) => (toCentimes(v) > 0 ? COLOURS.success : toCentimes(v) < 0 ? COLOURS.orange600 : undefined);

export function GrandLivreView({ from, to, lang }: { from: string; to: string; lang: ReportLang }) {
  // The period's movements and the balances at its end: the opening is what lies between them.
  const { tbs, loading, error, company, reload } = useTrialBalances([{ from, date: to, aggregates: true }, { date: to, aggregates: true }], false);
  const [period, atEnd] = tbs;
  const companyId = useAtomValue(currentCompanyIdAtom);
  const ledger = useAtomValue(accountLedgerAtom);
  const ledgerFor = useAtomValue(accountLedgerForAtom);
  const ledgerLoading = useAtomValue(accountLedgerLoadingAtom);
  const ledgerError = useAtomValue(accountLedgerErrorAtom);
  const loadLedger = useSetAtom(loadAccountLedgerAtom);
  const [mode, setMode] = useState<"summary" | "detail">("summary");
  const [account, setAccount] = useState("");
  const [search, setSearch] = useState("");
  const loadDetail = () => {
    if (account && companyId) void loadLedger({ companyId, accountNum: account, from, to });
  };
  useEffect(() => {
    if (mode === "detail") loadDetail();
    // The detail is asked again when its account, period or company changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [mode, account, from, to, companyId, loadLedger]);
  const T = GL_TEXTS;
  const all = period && atEnd ? ledgerSummaryRows(period.accounts, atEnd.accounts) : [];
  const kept = all.filter((r) => matchesAccount(r, search));
  const totals = ledgerSummaryTotals(kept);
  // The account's ledger of this period only: another account's or period's stays off screen.
  const detail = subjectLoadView({ subject: ledgerSubject({ accountNum: account, from, to }), heldFor: ledgerFor, held: ledger, loading: ledgerLoading, error: ledgerError });
  const shown = detail.shown;
  const load = loadView({ loading, error, shown: all.length > 0 });

  const modes = (
    <div className="stm-langs">
      {(["summary", "detail"] as const).map((m) => (
        <button key={m} type="button" aria-pressed={mode === m} onClick={() => setMode(m)}>
          {T[m][lang]}
        </button>
      ))}
    </div>
  );

  if (mode === "summary") {
    return (
      <div dir={dirOf(lang)}>
        <div className="stm-tools">
          {modes}
          <label className="stm-search">
            <input aria-label={SEARCH[lang]} placeholder={SEARCH[lang]} value={search} onChange={(e) => setSearch(e.target.value)} />
          </label>
          {!loading && (
            <span>
              {kept.length} {T.accounts[lang]}
            </span>
          )}
          <ExcelButton onClick={() => exportStyledXlsx({ ...ledgerSummaryExport(kept, totals, from, to, lang), company })} />
        </div>
        <LoadViewFailure view={load} onRetry={reload} />
        {loading ? (
          <p className="stm-muted">{LOADING}</p>
        ) : load.status === "failed" ? null : kept.length === 0 ? (
          <div className="stm-empty">
            {T.noData[lang]}{" "}
            <button type="button" className="stm-toggle" onClick={reload}>
              {RETRY}
            </button>
          </div>
        ) : (
          <table className="stm-table">
            <thead>
              <tr>
                {T.summaryHeads[lang].map((h, i) => (
                  <th key={h} className={i >= 2 ? "num" : undefined}>
                    {h}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {kept.map((r) => (
                <tr
                  key={`${r.account_num}${r.is_aggregate ? "+" : ""}`}
                  className={r.is_aggregate ? "stm-clickable stm-aggregate" : "stm-clickable"}
                  onClick={() => {
                    setAccount(r.account_num);
                    setMode("detail");
                  }}
                >
                  <AccountCells num={r.account_num} name={r.account_name} aggregate={r.is_aggregate} />
                  <td className="num" style={{ color: tone(r.opening) }}>
                    {formatStatementAmount(r.opening)}
                  </td>
                  <td className="num">{formatPlainAmount(r.debit)}</td>
                  <td className="num">{formatPlainAmount(r.credit)}</td>
                  <td className="num" style={{ color: tone(r.closing) }}>
                    {formatStatementAmount(r.closing)}
                  </td>
                </tr>
              ))}
              <tr className="stm-total">
                <td colSpan={2}>{COMMON.totals[lang]}</td>
                <td className="num">{formatStatementAmount(totals.opening)}</td>
                <td className="num">{formatPlainAmount(totals.debit)}</td>
                <td className="num">{formatPlainAmount(totals.credit)}</td>
                <td className="num">{formatStatementAmount(totals.closing)}</td>
              </tr>
            </tbody>
          </table>
        )}
      </div>
    );
  }

  return (
    <div dir={dirOf(lang)}>
      <div className="stm-tools">
        {modes}
        <select aria-label={T.select[lang]} value={account} onChange={(e) => setAccount(e.target.value)}>
          <option value="">{T.select[lang]}</option>
          {ownRows(all).map((r) => (
            <option key={r.account_num} value={r.account_num}>
              {r.account_num} — {r.account_name}
            </option>
          ))}
        </select>
        <ExcelButton onClick={() => shown && exportStyledXlsx({ ...ledgerDetailExport(shown, from, to, lang), company })} />
      </div>
      {account && <LoadViewFailure view={detail.view} onRetry={loadDetail} />}
      {!account ? (
        <div className="stm-empty">{T.select[lang]}</div>
      ) : detail.view.status === "loading" ? (
        <p className="stm-muted">{LOADING}</p>
      ) : detail.view.status === "failed" ? null : !shown ? (
        <div className="stm-empty">{T.noData[lang]}</div>
      ) : (
        <>
          <div className="stm-tools">
            <span className="stm-chip">{shown.account_num}</span>{" "}
            <strong>
              <Named text={shown.account_name} />
            </strong>
            <span>
              {T.opening[lang]} {formatStatementAmount(shown.opening_balance)}
            </span>
            <span style={{ color: toCentimes(shown.closing_balance) >= 0 ? COLOURS.success : COLOURS.orange600 }}>
              {T.closing[lang]} {formatStatementAmount(shown.closing_balance)}
            </span>
            <span>
              {shown.movement_count} {T.movements[lang]}
            </span>
          </div>
          <table className="stm-table">
            <thead>
              <tr>
                {T.heads[lang].map((h, i) => (
                  <th key={h} className={i >= 4 ? "num" : undefined}>
                    {h}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {shown.movements.map((m, i) => (
                <tr key={`${m.entry_id}-${i}`}>
                  <td>{formatDate(m.date)}</td>
                  <td>{m.entry_ref || "—"}</td>
                  <td>
                    <Named text={m.entry_label ?? ""} />
                    {m.tier_name && (
                      <>
                        {" · "}
                        <Named text={m.tier_name} />
                      </>
                    )}
                  </td>
                  <td>
                    {m.counterparts.map((c) => (
                      <span key={c.num} className="stm-chip">
                        {c.num}
                      </span>
                    ))}
                  </td>
                  <td className="num">{formatPlainAmount(m.debit)}</td>
                  <td className="num">{formatPlainAmount(m.credit)}</td>
                  <td className="num" style={toCentimes(m.running_balance) < 0 ? { color: COLOURS.orange600 } : undefined}>
                    {formatStatementAmount(m.running_balance)}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </>
      )}
    </div>
  );
}
