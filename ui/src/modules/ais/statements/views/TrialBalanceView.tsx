import { memo, useState } from "react";
import { loadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { exportStyledXlsx } from "../../export";
import type { BookBalanceRow, ReportLang } from "../books/bookRows";
import { formatPlainAmount } from "../format/amounts";
import { AccountCells } from "./AccountCells";
import { ExcelButton } from "./ExcelButton";
import { BALANCE_TEXTS, trialBalanceExport } from "./exportRows";
import { useTrialBalance } from "./useBookData";
import { COMMON, dirOf, LOADING, matchesAccount } from "./viewTexts";

const NO_DATA = { fr: "Aucune donnée pour cette date", en: "No data for this date", ar: "لا توجد بيانات" };

// Rows keep their props across a search keystroke, so only the rows that come or go are drawn.
const AccountRow = memo(function AccountRow({ row }: { row: BookBalanceRow }) {
  return (
    <tr className={row.is_aggregate ? "stm-aggregate" : undefined}>
      <AccountCells num={row.account_num} name={row.account_name} aggregate={row.is_aggregate} />
      <td className="num">{formatPlainAmount(row.total_debit)}</td>
      <td className="num">{formatPlainAmount(row.total_credit)}</td>
      <td className="num">{formatPlainAmount(row.solde_debit)}</td>
      <td className="num">{formatPlainAmount(row.solde_credit)}</td>
    </tr>
  );
});

export function TrialBalanceView({ asOf, lang, leafOnly }: { asOf: string; lang: ReportLang; leafOnly: boolean }) {
  const { tb, loading, error, company, reload } = useTrialBalance({ date: asOf, aggregates: !leafOnly }, false);
  const [search, setSearch] = useState("");
  const load = loadView({ loading, error, shown: (tb?.accounts.length ?? 0) > 0 });
  if (loading) return <p className="stm-muted">{LOADING}</p>;
  if (load.status === "failed") return <LoadViewFailure view={load} onRetry={reload} />;
  if (!tb || tb.accounts.length === 0) return <div className="stm-empty" dir={dirOf(lang)}>{NO_DATA[lang]}</div>;
  const kept = tb.accounts.filter((r) => matchesAccount(r, search));
  const heads = BALANCE_TEXTS.heads[lang];
  return (
    <div dir={dirOf(lang)}>
      <LoadViewFailure view={load} onRetry={reload} />
      <div className="stm-tools">
        <label className="stm-search">
          <input aria-label={COMMON.search[lang]} placeholder={COMMON.search[lang]} value={search} onChange={(e) => setSearch(e.target.value)} />
        </label>
        <span className={tb.is_balanced ? "stm-pill ok" : "stm-pill bad"}>{tb.is_balanced ? COMMON.balanced[lang] : COMMON.unbalanced[lang]}</span>
        <ExcelButton onClick={() => exportStyledXlsx({ ...trialBalanceExport(tb, kept, asOf, lang), company })} />
      </div>
      <table className="stm-table">
        <thead>
          <tr>
            {heads.map((h, i) => (
              <th key={h} className={i >= 2 ? "num" : undefined}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {kept.map((r) => (
            <AccountRow key={`${r.account_num}${r.is_aggregate ? "+" : ""}`} row={r} />
          ))}
          <tr className="stm-total">
            <td colSpan={2}>{COMMON.totals[lang]}</td>
            <td className="num">{formatPlainAmount(tb.totals.total_debit)}</td>
            <td className="num">{formatPlainAmount(tb.totals.total_credit)}</td>
            <td className="num">{formatPlainAmount(tb.totals.solde_debit)}</td>
            <td className="num">{formatPlainAmount(tb.totals.solde_credit)}</td>
          </tr>
        </tbody>
      </table>
    </div>
  );
}
