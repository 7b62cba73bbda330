// Balances of the third parties of one type, stepped type by type, with totals and export.
import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { buildCompanyHeader, ExportButton, exportCsv, exportXlsx, safeFileSegment, useLocalizedName, utcDateStamp, type ExportFormat } from "../../export";
import { loadView } from "../../../../kit/loadable";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { fmt } from "../../../../kit/money";
import { UI_FONT, UI_MONO } from "../../shared/constants";
import { loadTierTypesAtom, tierTypesAtom, tierTypesErrorAtom, tierTypesLoadingAtom } from "../../stores";
import { loadTierBalancesAtom, tierBalancesAtom, tierBalancesErrorAtom, tierBalancesLoadingAtom } from "../state";
import "../../../../kit/motion.css";
import "../components/books.css";
import { PageTitle } from "../components/PageTitle";
import { SearchBox, StepButton } from "../components/SearchBox";
import { CodeBadge, TypePicker } from "../components/TypePicker";
import { usePrevNextKeys } from "../components/usePrevNextKeys";
import { deriveTierBalances, exportableTierBalances, tierBalanceExportRows, tierRowSums } from "../rules/balanceRules";
import { stepIn } from "../rules/text";
import { CutName } from "../../../../kit/Isolate";
import "../../../../kit/scrollers.css";
import { AmountCells, amountColumnWidth, BalanceColumns, TABLE_FOOT, TABLE_HEAD, tableMinWidth } from "./amountCells";
import { COLOURS } from "../../../../kit/tokens";

// The reference and account columns.
const LEAD = [80, 100];

export default function TierBalancesPage() {
  const { t } = useTranslation("ais");
  const nameOf = useLocalizedName();
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const types = useAtomValue(tierTypesAtom);
  const typesLoading = useAtomValue(tierTypesLoadingAtom);
  const typesError = useAtomValue(tierTypesErrorAtom);
  const rows = useAtomValue(tierBalancesAtom);
  const loading = useAtomValue(tierBalancesLoadingAtom);
  const error = useAtomValue(tierBalancesErrorAtom);
  const loadTypes = useSetAtom(loadTierTypesAtom);
  const loadBalances = useSetAtom(loadTierBalancesAtom);
  const [pickedId, setTypeId] = useState<string | null>(null);
  // No type picked yet: the first of the server's list.
  const typeId = pickedId ?? types[0]?.id ?? null;
  const [search, setSearch] = useState("");

  useEffect(() => {
    if (companyId) void loadTypes(companyId);
  }, [companyId, loadTypes]);
  useEffect(() => {
    if (companyId && typeId) void loadBalances({ companyId, params: { tier_type_id: typeId } });
  }, [companyId, typeId, loadBalances]);

  const ids = types.map((x) => x.id);
  const prev = stepIn(ids, typeId, -1);
  const next = stepIn(ids, typeId, 1);
  usePrevNextKeys(
    () => prev && setTypeId(prev),
    () => next && setTypeId(next),
  );

  const chosen = types.find((x) => x.id === typeId) ?? null;
  const view = useMemo(() => deriveTierBalances(rows, search), [rows, search]);
  const waiting = (loading && rows.length === 0) || (typesLoading && types.length === 0);
  // Without types there is nothing to ask the balances of: their failure is the page's.
  const load = loadView({ loading, error: error ?? (types.length === 0 ? typesError : null), shown: rows.length > 0 });
  const retry = () => {
    if (!companyId) return;
    if (types.length === 0) void loadTypes(companyId);
    if (typeId) void loadBalances({ companyId, params: { tier_type_id: typeId } });
  };
  const searching = search !== "";

  const exportable = exportableTierBalances(view, chosen?.id ?? null, loading);
  const onExport = (format: ExportFormat) => {
    if (!exportable) return;
    const code = chosen?.code ?? "";
    const title = chosen ? `Balance des Tiers — ${chosen.code} — ${nameOf(chosen)}` : "Balance des Tiers";
    const name = `BalanceTiers_${safeFileSegment(code)}_${utcDateStamp()}`;
    const exportRows = tierBalanceExportRows(exportable);
    if (format === "csv") exportCsv(exportRows, name);
    else exportXlsx(exportRows, name, "Balance Tiers", buildCompanyHeader(company, title));
  };

  let body: React.ReactNode;
  if (load.status === "failed") {
    body = (
      <tr>
        <td colSpan={7}>
          <LoadFailed message={load.error} onRetry={retry} />
        </td>
      </tr>
    );
  } else if (waiting) {
    body = Array.from({ length: 7 }, (_, i) => (
      <tr key={i}>
        <td colSpan={7} style={{ padding: "8px 10px" }}>
          <div className="books-shimmer" />
        </td>
      </tr>
    ));
  } else if (chosen && view.rows.length === 0) {
    body = (
      <tr>
        <td colSpan={7} style={{ padding: 32, textAlign: "center", color: COLOURS.faint }}>
          {searching ? t("tierBalances.noResult") : t("tierBalances.noTiers", { type: nameOf(chosen) })}
        </td>
      </tr>
    );
  } else if (chosen) {
    body = view.rows.map((r) => (
      <tr key={r.tier_id} className="books-row" style={{ borderBottom: `1px solid ${COLOURS.grey100}` }}>
        <td style={{ padding: "5px 10px" }}>
          <CodeBadge code={r.ref_code} color={chosen.color} />
        </td>
        <td style={{ fontFamily: UI_MONO, fontSize: 12 }}>{r.account_num || "—"}</td>
        <td>
          <CutName text={r.name} />
        </td>
        <AmountCells boldBalances sums={tierRowSums(r)} />
      </tr>
    ));
  } else {
    body = (
      <tr>
        <td colSpan={7} style={{ padding: 32, textAlign: "center", color: COLOURS.faint }}>
          {t("tierBalances.noType")}
        </td>
      </tr>
    );
  }

  const showTotals = !waiting && view.rows.length > 0 && chosen !== null;
  const amount = amountColumnWidth([view.sums, ...view.rows.map(tierRowSums)]);

  return (
    <div style={{ display: "flex", flexDirection: "column", height: "100%", fontFamily: UI_FONT, fontSize: 13 }}>
      <PageTitle text={t("tierBalances.title")} />
      <div style={{ position: "sticky", top: 0, zIndex: 5, display: "flex", alignItems: "center", gap: 8, padding: "10px 16px", background: COLOURS.surface, borderBottom: `1px solid ${COLOURS.border}` }}>
        <StepButton dir="prev" label="previous type" disabled={!prev} onClick={() => prev && setTypeId(prev)} />
        {typesLoading && types.length === 0 ? (
          <div className="books-pulse" style={{ width: 240, height: 28, borderRadius: 6, background: COLOURS.grey100 }} />
        ) : typesError && types.length === 0 ? (
          <span style={{ display: "inline-flex", gap: 8, alignItems: "center", padding: "3px 10px", borderRadius: 999, background: COLOURS.dangerSurface, color: COLOURS.danger, fontSize: 11, fontWeight: 700 }}>
            {t("tierBalances.unavailable")}
          </span>
        ) : (
          <TypePicker types={types} selectedId={typeId} onChange={setTypeId} />
        )}
        <StepButton dir="next" label="next type" disabled={!next} onClick={() => next && setTypeId(next)} />
        <span style={{ fontFamily: UI_MONO, fontSize: 10, fontWeight: 700, padding: "2px 8px", borderRadius: 4, background: COLOURS.slate100, color: COLOURS.slate700 }}>{t("tierBalances.title")}</span>
        <div style={{ flex: 1 }} />
        <SearchBox value={search} onChange={setSearch} placeholder={t("tierBalances.search")} />
        <ExportButton onExport={onExport} disabled={!exportable} />
      </div>
      {load.status === "stale" && <LoadFailed refresh message={load.error} onRetry={retry} />}
      <div className="vesk-scroll-x" style={{ flex: 1, overflowY: "auto" }}>
        <table style={{ width: "100%", minWidth: tableMinWidth(LEAD, amount), borderCollapse: "collapse", tableLayout: "fixed" }}>
          <BalanceColumns lead={LEAD} amount={amount} />
          <thead>
            <tr style={TABLE_HEAD}>
              <th style={{ textAlign: "start", padding: "6px 10px" }}>{t("tierBalances.columns.ref")}</th>
              <th style={{ textAlign: "start" }}>{t("tierBalances.columns.account")}</th>
              <th style={{ textAlign: "start" }}>{t("tierBalances.columns.label")}</th>
              <th style={{ textAlign: "end" }}>{t("tierBalances.columns.mvtDebit")}</th>
              <th style={{ textAlign: "end" }}>{t("tierBalances.columns.mvtCredit")}</th>
              <th style={{ textAlign: "end" }}>{t("tierBalances.columns.soldeDebit")}</th>
              <th style={{ textAlign: "end", paddingInlineEnd: 10 }}>{t("tierBalances.columns.soldeCredit")}</th>
            </tr>
          </thead>
          <tbody>{body}</tbody>
          {showTotals && (
            <tfoot>
              <tr data-testid="totals" style={TABLE_FOOT}>
                <td />
                <td />
                <td style={{ padding: "6px 0" }}>{t("tierBalances.totals")}</td>
                <AmountCells sums={view.sums} totals />
              </tr>
            </tfoot>
          )}
        </table>
      </div>
      <div style={{ position: "sticky", bottom: 0, background: COLOURS.subtle, borderTop: `1px solid ${COLOURS.border}` }}>
        <div style={{ display: "flex", justifyContent: "space-between", padding: "4px 10px", fontSize: 11, color: COLOURS.muted, fontFamily: UI_MONO }}>
          <span>
            {t("tierBalances.count", { n: view.rows.length })}
            {searching ? ` · ${rows.length}` : ""}
          </span>
          <span>
            {chosen ? `${chosen.code} · ${nameOf(chosen)}` : ""}
            {showTotals ? ` · ${t("tierBalances.diff", { n: fmt(view.diff / 100) })}` : ""}
          </span>
        </div>
      </div>
    </div>
  );
}
