// The company's trial balance by class, with totals and export.
import { ChevronDown, ChevronRight } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { buildCompanyHeader, ExportButton, exportCsv, exportXlsx, utcDateStamp, type ExportFormat } from "../../export";
import { loadView } from "../../../../kit/loadable";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { fmt } from "../../../../kit/money";
import { ACCOUNT_CLASSES, UI_FONT, UI_MONO } from "../../shared/constants";
import { loadReportsTrialBalanceAtom, reportsErrorAtom, reportsLoadingAtom, reportsTrialBalanceAtom } from "../../stores";
import "../../../../kit/motion.css";
import "../components/books.css";
import { PageTitle } from "../components/PageTitle";
import { ClassSwitch } from "../components/ClassSwitch";
import { SearchBox } from "../components/SearchBox";
import { deriveTrialBalance, trialExportRows } from "../rules/balanceRules";
import { CutName } from "../../../../kit/Isolate";
import "../../../../kit/scrollers.css";
import { AmountCells, amountColumnWidth, BalanceColumns, TABLE_FOOT, TABLE_HEAD, tableMinWidth } from "./amountCells";
import { COLOURS } from "../../../../kit/tokens";
import { toggled } from "../../../../kit/sets";

const classLook = (cls: number) => ACCOUNT_CLASSES[String(cls)] ?? ACCOUNT_CLASSES["1"]!;
// The account number's column.
const LEAD = [80];

export default function TrialBalancePage() {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const answer = useAtomValue(reportsTrialBalanceAtom);
  const loading = useAtomValue(reportsLoadingAtom);
  const error = useAtomValue(reportsErrorAtom);
  const loadBalance = useSetAtom(loadReportsTrialBalanceAtom);
  const [cls, setCls] = useState<number | null>(null);
  const [search, setSearch] = useState("");
  const [collapsed, setCollapsed] = useState<ReadonlySet<number>>(new Set());

  useEffect(() => {
    if (companyId) void loadBalance({ companyId });
  }, [companyId, loadBalance]);

  const view = useMemo(() => deriveTrialBalance(answer, cls, search), [answer, cls, search]);
  const amount = useMemo(() => amountColumnWidth([view.sums, ...view.groups.map((group) => group.sums), ...view.lines]), [view]);

  const onExport = (format: ExportFormat) => {
    const rows = trialExportRows(view);
    const name = `BalanceGenerale_${utcDateStamp()}`;
    if (format === "csv") exportCsv(rows, name);
    else exportXlsx(rows, name, "Balance Générale", buildCompanyHeader(company, "Balance Générale"));
  };

  const load = loadView({ loading, error, shown: (answer?.accounts.length ?? 0) > 0 });
  const retry = () => companyId && void loadBalance({ companyId });
  if (load.status === "loading") {
    return <div style={{ display: "grid", placeItems: "center", height: "100%", fontFamily: UI_FONT, color: COLOURS.muted }}>{t("trialBalance.loading")}</div>;
  }

  if (load.status === "failed") {
    return (
      <div style={{ fontFamily: UI_FONT, fontSize: 13 }}>
        <PageTitle text={t("trialBalance.title")} />
        <LoadFailed message={load.error} onRetry={retry} />
      </div>
    );
  }

  const toggle = (c: number) =>
    setCollapsed((s) => toggled(s, c));

  return (
    <div style={{ display: "flex", flexDirection: "column", height: "100%", fontFamily: UI_FONT, fontSize: 13 }}>
      <PageTitle text={t("trialBalance.title")} />
      <div style={{ position: "sticky", top: 0, zIndex: 5, display: "flex", alignItems: "center", gap: 10, padding: "10px 16px", background: COLOURS.surface, borderBottom: `1px solid ${COLOURS.border}` }}>
        <SearchBox value={search} onChange={setSearch} placeholder={t("trialBalance.search")} />
        <ClassSwitch chosen={cls} onChoose={setCls} allLabel={t("trialBalance.all")} />
        <div style={{ flex: 1 }} />
        <ExportButton onExport={onExport} disabled={view.lines.length === 0} />
      </div>
      {load.status === "stale" && <LoadFailed refresh message={load.error} onRetry={retry} />}
      <div className="books-fade vesk-scroll-x" style={{ flex: 1, overflowY: "auto" }}>
        <table style={{ width: "100%", minWidth: tableMinWidth(LEAD, amount), borderCollapse: "collapse", tableLayout: "fixed" }}>
          <BalanceColumns lead={LEAD} amount={amount} />
          <thead>
            <tr style={TABLE_HEAD}>
              <th style={{ textAlign: "start", padding: "6px 10px" }}>{t("trialBalance.columns.num")}</th>
              <th style={{ textAlign: "start" }}>{t("trialBalance.columns.label")}</th>
              <th style={{ textAlign: "end" }}>{t("trialBalance.columns.mvtDebit")}</th>
              <th style={{ textAlign: "end" }}>{t("trialBalance.columns.mvtCredit")}</th>
              <th style={{ textAlign: "end" }}>{t("trialBalance.columns.soldeDebit")}</th>
              <th style={{ textAlign: "end", paddingInlineEnd: 10 }}>{t("trialBalance.columns.soldeCredit")}</th>
            </tr>
          </thead>
          <tbody>
            {view.groups.length === 0 && (
              <tr>
                <td colSpan={6} style={{ padding: 40, textAlign: "center", color: COLOURS.faint }}>
                  {t("trialBalance.noData")}
                </td>
              </tr>
            )}
            {view.groups.map((group) => {
              const look = classLook(group.cls);
              const open = !collapsed.has(group.cls);
              return [
                <tr key={`g${group.cls}`} data-class={group.cls} onClick={() => toggle(group.cls)} style={{ cursor: "pointer", background: `${look.c}0d`, fontWeight: 600 }}>
                  <td style={{ padding: "6px 10px", color: look.c, fontFamily: UI_MONO }}>
                    {open ? <ChevronDown size={12} /> : <ChevronRight size={12} />} {group.cls}
                  </td>
                  <td>
                    {look.l} <span style={{ color: COLOURS.faint, fontSize: 11 }}>· {group.lines.length}</span>
                  </td>
                  <AmountCells sums={group.sums} />
                </tr>,
                ...(open
                  ? group.lines.map((line) => (
                      <tr key={line.num} className="books-row" style={{ borderBottom: `1px solid ${COLOURS.grey100}` }}>
                        <td style={{ padding: "5px 10px" }}>
                          <span style={{ fontFamily: UI_MONO, fontSize: 11, fontWeight: 600, color: look.c, background: `${look.c}14`, padding: "1px 6px", borderRadius: 4 }}>{line.num}</span>
                        </td>
                        <td>
                          <CutName text={line.name} />
                        </td>
                        <AmountCells sums={line} boldBalances />
                      </tr>
                    ))
                  : []),
              ];
            })}
          </tbody>
          {view.groups.length > 0 && (
            <tfoot>
              <tr data-testid="totals" style={TABLE_FOOT}>
                <td />
                <td style={{ padding: "6px 0" }}>{t("trialBalance.totals")}</td>
                <AmountCells sums={view.sums} totals />
              </tr>
            </tfoot>
          )}
        </table>
      </div>
      <Footer count={view.lines.length} diff={view.diff} />
    </div>
  );
}

function Footer({ count, diff }: { count: number; diff: number }) {
  const { t } = useTranslation("ais");
  return (
    <div style={{ position: "sticky", bottom: 0, background: COLOURS.subtle, borderTop: `1px solid ${COLOURS.border}` }}>
      <div style={{ display: "flex", justifyContent: "space-between", padding: "4px 10px", fontSize: 11, color: COLOURS.muted, fontFamily: UI_MONO }}>
        <span>{t("trialBalance.count", { n: count })}</span>
        <span>{t("trialBalance.diff", { n: fmt(diff / 100) })}</span>
      </div>
    </div>
  );
}
