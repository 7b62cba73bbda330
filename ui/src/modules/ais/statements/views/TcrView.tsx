import { ChevronDown, ChevronRight, Minus, TrendingDown, TrendingUp } from "lucide-react";
import { loadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { useMemo, useState } from "react";
import { exportStyledXlsx } from "../../export";
import type { ReportLang } from "../books/bookRows";
import { buildIncomeStatement } from "../books/incomeStatement";
import { formatStatementAmount, toCentimes } from "../format/amounts";
import { ExcelButton } from "./ExcelButton";
import { TCR_TEXTS, tcrExport } from "./exportRows";
import { useTrialBalance } from "./useBookData";
import { dirOf, LOADING } from "./viewTexts";
import { COLOURS } from "../../../../kit/tokens";
import { toggled } from "../../../../kit/sets";
import { Named } from "../../../../kit/Isolate";

const T = {
  noData: { fr: "Aucune donnée pour cette période", en: "No data for this period", ar: "لا توجد بيانات" },
  net: { fr: "Résultat net", en: "Net Result", ar: "صافي نتيجة الدورة" },
  profit: { fr: "BÉNÉFICE", en: "PROFIT", ar: "ربح" },
  loss: { fr: "PERTE", en: "LOSS", ar: "خسارة" },
};
const EMPHASISED = new Set([3, 4, 5, 7, 8, 10]);
const signColour = (v: number) => (toCentimes(v) > 0 ? COLOURS.success : toCentimes(v) < 0 ? COLOURS.danger : COLOURS.faint);

export function TcrView({ from, to, lang }: { from: string; to: string; lang: ReportLang }) {
  const { tb, chart, loading, error, company, reload } = useTrialBalance({ from, date: to, aggregates: false }, true);
  const tcr = useMemo(() => (tb && tb.accounts.length > 0 ? buildIncomeStatement(tb.accounts, chart, lang) : null), [tb, chart, lang]);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const load = loadView({ loading, error, shown: tcr !== null });
  if (loading) return <p className="stm-muted">{LOADING}</p>;
  if (load.status === "failed") return <LoadViewFailure view={load} onRetry={reload} />;
  if (!tcr) return <div className="stm-empty" dir={dirOf(lang)}>{T.noData[lang]}</div>;
  const l10 = tcr.lines[10];
  const Arrow = l10 > 0 ? TrendingUp : l10 < 0 ? TrendingDown : Minus;
  return (
    <div dir={dirOf(lang)}>
      <LoadViewFailure view={load} onRetry={reload} />
      <div className="stm-tools">
        <span className="stm-chip" style={{ color: signColour(l10) }} data-testid="tcr-result">
          <Arrow size={13} /> {T.net[lang]} {formatStatementAmount(l10)}
        </span>
        <ExcelButton onClick={() => exportStyledXlsx({ ...tcrExport(tcr, from, to, lang), company })} />
      </div>
      <table className="stm-table">
        <thead>
          <tr>
            <th>{TCR_TEXTS.label[lang]}</th>
            <th className="num">{TCR_TEXTS.amount[lang]}</th>
          </tr>
        </thead>
        <tbody>
          {tcr.display.flatMap((item) => {
            if (item.kind === "line") {
              const big = item.def.line === 10;
              // On the cells: an emphasised row's cells have a ground of their own that would cover the row's.
              const ground = big ? { background: l10 >= 0 ? COLOURS.green100 : COLOURS.red100 } : undefined;
              return [
                <tr
                  key={`L${item.def.line}`}
                  className={EMPHASISED.has(item.def.line) ? "stm-line" : undefined}
                  style={big ? { fontSize: 14 } : undefined}
                  data-testid={big ? "tcr-result-line" : undefined}
                >
                  <td style={ground}>
                    <span style={{ color: item.def.accent, fontWeight: 700 }}>L{item.def.line}</span> {item.label}{" "}
                    <span className="stm-chip">{item.def.formula}</span>
                    {big && toCentimes(l10) !== 0 && <span className="stm-chip"> {l10 >= 0 ? T.profit[lang] : T.loss[lang]}</span>}
                  </td>
                  <td className="num" style={{ ...ground, color: signColour(item.value) }}>
                    {formatStatementAmount(item.value)}
                  </td>
                </tr>,
              ];
            }
            const g = item.result;
            const open = !collapsed.has(g.group.prefix);
            const flip = () =>
              setCollapsed((c) => toggled(c, g.group.prefix));
            return [
              <tr key={g.group.prefix} className="stm-section" onClick={g.rows.length ? flip : undefined}>
                <td>
                  {g.rows.length > 0 && (open ? <ChevronDown size={12} /> : <ChevronRight size={12} />)}{" "}
                  <span className="stm-chip">{g.group.prefix}</span> {g.label}
                  {g.rows.length > 0 && <span className="stm-muted"> ({g.rows.length})</span>}
                </td>
                <td className="num" style={{ color: g.group.cls === 7 ? COLOURS.success : COLOURS.danger }}>
                  {formatStatementAmount(g.sum)}
                </td>
              </tr>,
              ...(open
                ? g.rows.map((r) => (
                    <tr key={`${g.group.prefix}-${r.num}`}>
                      <td>
                        &nbsp;&nbsp;<span className="stm-chip">{r.num}</span> <Named text={r.name} />
                      </td>
                      <td className="num">{formatStatementAmount(r.amount)}</td>
                    </tr>
                  ))
                : []),
            ];
          })}
        </tbody>
      </table>
    </div>
  );
}
