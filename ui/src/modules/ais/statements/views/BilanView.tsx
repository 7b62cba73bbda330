import { ChevronDown, ChevronRight } from "lucide-react";
import { loadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { useEffect, useMemo, useState } from "react";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { exportStyledXlsx } from "../../export";
import { fiscalYearsAtom, fiscalYearsLoadingAtom, loadFiscalYearsAtom } from "../../stores";
import { buildBalanceSheet, sectionNet, type BalanceSheetSection } from "../books/balanceSheet";
import type { ReportLang } from "../books/bookRows";
import { fiscalYearOf } from "../books/fiscalPeriod";
import { formatStatementAmount } from "../format/amounts";
import { ExcelButton } from "./ExcelButton";
import { BILAN_TEXTS, bilanExport } from "./exportRows";
import { useTrialBalances } from "./useBookData";
import { dirOf, LOADING } from "./viewTexts";
import { COLOURS } from "../../../../kit/tokens";
import { toggled } from "../../../../kit/sets";
import { Named } from "../../../../kit/Isolate";

const T = {
  noData: { fr: "Aucune donnée pour cette date", en: "No data for this date", ar: "لا توجد بيانات لهذا التاريخ" },
  balancedWith: { fr: "Équilibré (résultat inclus)", en: "Balanced (result included)", ar: "متوازن (مع النتيجة)" },
  balanced: { fr: "Bilan équilibré", en: "Balanced", ar: "الميزانية متوازنة" },
  unbalanced: { fr: "Déséquilibré", en: "Unbalanced", ar: "غير متوازن" },
  statusWith: { fr: "Équilibré — résultat inclus", en: "Balanced — result included", ar: "متوازن — النتيجة مدمجة" },
};

export interface BilanViewProps {
  asOf: string;
  lang: ReportLang;
  hideEmpty: boolean;
  calcResult: boolean;
}

export function BilanView({ asOf, lang, hideEmpty, calcResult }: BilanViewProps) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const years = useAtomValue(fiscalYearsAtom);
  const yearsLoading = useAtomValue(fiscalYearsLoadingAtom);
  const loadYears = useSetAtom(loadFiscalYearsAtom);
  useEffect(() => {
    if (companyId) void loadYears(companyId);
  }, [companyId, loadYears]);
  // The balances at the date, and the movements of its fiscal year up to it for the result lines.
  const year = fiscalYearOf(asOf, years);
  const {
    tbs: [tb, yearTb],
    chart,
    loading,
    error,
    company,
    reload,
  } = useTrialBalances([{ date: asOf, aggregates: false }, { from: year.from, date: asOf, aggregates: false }], true);
  const sheet = useMemo(
    () => (yearTb ? buildBalanceSheet(tb?.accounts, chart, { lang, hideEmpty, calcResult, yearRows: yearTb.accounts }) : null),
    [tb, yearTb, chart, lang, hideEmpty, calcResult],
  );
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  if (loading || yearsLoading) return <p className="stm-muted">{LOADING}</p>;
  const empty = !sheet || (sheet.assets.length === 0 && sheet.liabilities.every((s) => s.rows.every((r) => r.synthetic)));
  const load = loadView({ loading, error, shown: !empty });
  if (load.status === "failed") return <LoadViewFailure view={load} onRetry={reload} />;
  if (empty) return <div className="stm-empty" dir={dirOf(lang)}>{T.noData[lang]}</div>;
  const gap = Math.abs(sheet.totalAssets - sheet.totalLiabilitiesWithResult);
  const pill = sheet.balanced ? (calcResult ? T.balancedWith[lang] : T.balanced[lang]) : `${T.unbalanced[lang]} Δ ${formatStatementAmount(gap)}`;
  const status = sheet.balanced ? (calcResult ? T.statusWith[lang] : T.balanced[lang]) : `Δ ${formatStatementAmount(gap)}`;
  const toggle = (key: string) =>
    setCollapsed((c) => toggled(c, key));
  const heads = BILAN_TEXTS.heads[lang];
  const sections = (list: BalanceSheetSection[], badge: string, full: boolean) =>
    list.flatMap((s, i) => {
      const key = `${badge}${s.id}`;
      const open = !collapsed.has(key);
      return [
        <tr key={key} className="stm-section" onClick={() => toggle(key)} style={{ color: s.color }}>
          <td colSpan={full ? 3 : 1}>
            {open ? <ChevronDown size={12} /> : <ChevronRight size={12} />} {badge}
            {i + 1} {s.label} <span className="stm-muted">({s.rows.length})</span>
          </td>
          <td className="num">{formatStatementAmount(sectionNet(s))}</td>
        </tr>,
        ...(open
          ? s.rows.map((r) => (
              <tr key={`${key}-${r.num}`} style={r.synthetic ? { background: COLOURS.violet50, fontStyle: "italic" } : undefined}>
                <td>
                  <span className="stm-chip">{r.num}</span> <Named text={r.name} />
                  {r.synthetic && <span className="stm-chip"> TCR</span>}
                </td>
                {full && <td className="num">{formatStatementAmount(r.brut)}</td>}
                {full && (
                  <td className="num" style={r.amort ? { color: COLOURS.danger } : undefined}>
                    {formatStatementAmount(r.amort)}
                  </td>
                )}
                <td className="num" style={r.synthetic ? { color: r.net >= 0 ? COLOURS.success : COLOURS.danger } : undefined}>
                  {formatStatementAmount(r.net)}
                </td>
              </tr>
            ))
          : []),
      ];
    });
  return (
    <div dir={dirOf(lang)}>
      <LoadViewFailure view={load} onRetry={reload} />
      <div className="stm-tools">
        <span className={sheet.balanced ? "stm-pill ok" : "stm-pill bad"} data-testid="bilan-status">
          {pill}
        </span>
        <span className="stm-chip" data-testid="bilan-totals">
          {formatStatementAmount(sheet.totalAssets)} / {formatStatementAmount(sheet.totalLiabilitiesWithResult)}
        </span>
        <ExcelButton onClick={() => exportStyledXlsx({ ...bilanExport(sheet, asOf, lang), company })} />
      </div>
      <div className="stm-sheets">
        <table className="stm-table" aria-label={BILAN_TEXTS.assets[lang]}>
          <thead>
            <tr>
              <th colSpan={3}>{BILAN_TEXTS.assets[lang]}</th>
              <th className="num">{formatStatementAmount(sheet.totalAssets)}</th>
            </tr>
            <tr>
              <th>{heads[0]}</th>
              <th className="num">{heads[1]}</th>
              <th className="num">{heads[2]}</th>
              <th className="num">{heads[3]}</th>
            </tr>
          </thead>
          <tbody>
            {sections(sheet.assets, "A", true)}
            <tr className="stm-total">
              <td colSpan={3}>{BILAN_TEXTS.totalAssets[lang]}</td>
              <td className="num">{formatStatementAmount(sheet.totalAssets)}</td>
            </tr>
          </tbody>
        </table>
        <table className="stm-table" aria-label={BILAN_TEXTS.liabilities[lang]}>
          <thead>
            <tr>
              <th>{BILAN_TEXTS.liabilities[lang]}</th>
              <th className="num">{formatStatementAmount(sheet.totalLiabilitiesWithResult)}</th>
            </tr>
            <tr>
              <th>{heads[0]}</th>
              <th className="num">{heads[3]}</th>
            </tr>
          </thead>
          <tbody>
            {sections(sheet.liabilities, "P", false)}
            <tr className="stm-total">
              <td>{BILAN_TEXTS.totalLiabilities[lang]}</td>
              <td className="num">{formatStatementAmount(sheet.totalLiabilitiesWithResult)}</td>
            </tr>
            <tr>
              <td colSpan={2} className="stm-muted">
                {status}
              </td>
            </tr>
          </tbody>
        </table>
      </div>
    </div>
  );
}
