import { ChevronDown, ChevronRight } from "lucide-react";
import { subjectLoadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { Fragment, useEffect, useState } from "react";
import { formatDate } from "../../../../kit/dates";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { exportableShown, exportStyledWorkbook, exportStyledXlsx } from "../../export";
import { loadTierTypesAtom, tierTypesAtom } from "../../stores";
import type { ReportLang } from "../books/bookRows";
import { formatPlainAmount, toCentimes } from "../format/amounts";
import {
  loadTierLedgerDetailAtom,
  loadTierLedgerSummaryAtom,
  detailSubject,
  summaryPeriod,
  tierLedgerDetailAtom,
  tierLedgerDetailForAtom,
  tierLedgerDetailFailedAtom,
  tierLedgerSummaryAtom,
  tierLedgerSummaryErrorAtom,
  tierLedgerSummaryShownAtom,
  tierLedgerViewLoadingAtom,
  type TierLedgerDetail,
} from "../state/tierLedger.store";
import { ExcelButton } from "./ExcelButton";
import { TIER_TEXTS, tierExport } from "./exportRows";
import { shownTiers, tierTotals, typeChips, typeName } from "./tierRules";
import { COMMON, dirOf, LOADING } from "./viewTexts";
import { COLOURS } from "../../../../kit/tokens";
import { Named } from "../../../../kit/Isolate";

const T = {
  none: { fr: "Aucun tiers", en: "No third parties", ar: "لا توجد أطراف" },
  noneOfType: { fr: "Aucun tiers dans cette catégorie", en: "No data for this type", ar: "لا توجد بيانات" },
  noData: { fr: "Aucune donnée", en: "No data", ar: "لا توجد بيانات" },
  movements: { fr: "mouvements", en: "movements", ar: "حركة" },
  closing: { fr: "Solde", en: "Closing", ar: "الرصيد" },
  tiers: { fr: "tiers", en: "tiers", ar: "طرف" },
};

export function TierBalanceView({ from, to, lang }: { from: string; to: string; lang: ReportLang }) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const held = useAtomValue(tierLedgerSummaryAtom);
  const detail = useAtomValue(tierLedgerDetailAtom);
  const detailFor = useAtomValue(tierLedgerDetailForAtom);
  const failed = useAtomValue(tierLedgerDetailFailedAtom);
  const loading = useAtomValue(tierLedgerViewLoadingAtom);
  const shownFor = useAtomValue(tierLedgerSummaryShownAtom);
  // Only this period's balances show; another period's wait off screen while these come.
  const { view: load, shown: periodRows } = subjectLoadView({
    subject: summaryPeriod(from, to),
    heldFor: shownFor.period,
    held,
    loading: shownFor.loading,
    error: useAtomValue(tierLedgerSummaryErrorAtom),
  });
  const rows = periodRows ?? [];
  const types = useAtomValue(tierTypesAtom);
  const loadSummary = useSetAtom(loadTierLedgerSummaryAtom);
  const loadDetail = useSetAtom(loadTierLedgerDetailAtom);
  const loadTypes = useSetAtom(loadTierTypesAtom);
  const [filter, setFilter] = useState("all");
  const [search, setSearch] = useState("");
  // The row opened belongs to its period: another period starts with every row closed.
  const period = summaryPeriod(from, to);
  const [opened, setOpened] = useState<{ period: string; id: string | null }>({ period, id: null });
  const openId = opened.period === period ? opened.id : null;
  const setOpenId = (id: string | null) => setOpened({ period, id });
  const noTypes = types.length === 0;
  const reload = () => companyId && void loadSummary({ companyId, from, to });
  useEffect(() => {
    if (!companyId) return;
    void loadSummary({ companyId, from, to });
    if (noTypes) void loadTypes(companyId);
    // The types are looked at when the balances are asked for, not on their own changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [companyId, from, to, loadSummary]);

  if (load.status === "failed") return <LoadViewFailure view={load} onRetry={reload} />;
  if (rows.length === 0) return <div className="stm-empty" dir={dirOf(lang)}>{loading || load.status === "loading" ? LOADING : T.none[lang]}</div>;
  const shown = shownTiers(rows, filter, search);
  const totals = tierTotals(shown);
  const chosen = types.find((t) => t.id === filter);
  const colourOf = (typeId: string | null) => types.find((t) => t.id === typeId)?.color || COLOURS.muted;
  const choose = (id: string) => {
    setFilter(id);
    setOpenId(null);
  };
  const toggleRow = (tierId: string) => {
    if (openId === tierId) return setOpenId(null);
    setOpenId(tierId);
    if (companyId) void loadDetail({ companyId, tierId, from, to });
  };
  // While another period's balances still show, nothing is saved under this period's name.
  const exportable = exportableShown(rows, shownFor.period, summaryPeriod(from, to), shownFor.loading);
  const exportAll = () => {
    if (!exportable) return;
    const out = tierExport(exportable, shown, types, filter, from, to, lang);
    if (filter === "all") exportStyledWorkbook({ filename: out.filename, sheets: out.sheets.map((s) => ({ ...s, company })) });
    else exportStyledXlsx({ filename: out.filename, ...out.sheets[0]!, company });
  };
  const heads = TIER_TEXTS.heads[lang];

  return (
    <div dir={dirOf(lang)}>
      <LoadViewFailure view={load} onRetry={reload} />
      <div className="stm-tools">
        <div className="stm-langs">
          <button type="button" aria-pressed={filter === "all"} onClick={() => choose("all")}>
            {TIER_TEXTS.all[lang]} {rows.length}
          </button>
          {typeChips(rows, types).map(({ type, count }) => (
            <button key={type.id} type="button" aria-pressed={filter === type.id} onClick={() => choose(type.id)}>
              <span style={{ color: type.color || COLOURS.indigo500 }}>●</span> {typeName(type, lang)} {count}
            </button>
          ))}
        </div>
        <label className="stm-search">
          <input aria-label={COMMON.search[lang]} placeholder={COMMON.search[lang]} value={search} onChange={(e) => setSearch(e.target.value)} />
        </label>
        <ExcelButton onClick={exportAll} disabled={!exportable} />
      </div>
      {chosen && (
        <p className="stm-muted">
          <span style={{ color: chosen.color || COLOURS.indigo500 }}>●</span> {typeName(chosen, lang)}
          {chosen.default_account ? ` → ${chosen.default_account}` : ""} · {shown.length} {T.tiers[lang]}
        </p>
      )}
      {shown.length === 0 ? (
        <div className="stm-empty">{T.noneOfType[lang]}</div>
      ) : (
        <table className="stm-table">
          <thead>
            <tr>
              <th />
              {heads.map((h, i) => (
                <th key={h} className={i >= 2 ? "num" : undefined}>
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {shown.map((r) => {
              const isOpen = openId === r.tier_id;
              const mine = detail && detailFor === detailSubject(r.tier_id, from, to) ? detail : null;
              return (
                <Fragment key={r.tier_id}>
                  <tr className="stm-clickable" onClick={() => toggleRow(r.tier_id)}>
                    <td>{isOpen ? <ChevronDown size={12} /> : <ChevronRight size={12} />}</td>
                    <td>
                      <span style={{ color: colourOf(r.tier_type_id) }}>●</span> {r.ref_code}
                    </td>
                    <td>
                      <Named text={r.name} />
                    </td>
                    <td className="num">{formatPlainAmount(r.solde_debit)}</td>
                    <td className="num">{formatPlainAmount(r.solde_credit)}</td>
                    <td className="num">{formatPlainAmount(r.total_debit)}</td>
                    <td className="num">{formatPlainAmount(r.total_credit)}</td>
                  </tr>
                  {isOpen && (
                    <tr>
                      <td colSpan={7}>
                        {mine ? (
                          <TierDetail detail={mine} lang={lang} />
                        ) : failed === r.tier_id && !loading ? (
                          <span className="stm-muted">{T.noData[lang]}</span>
                        ) : (
                          <span className="stm-muted">{LOADING}</span>
                        )}
                      </td>
                    </tr>
                  )}
                </Fragment>
              );
            })}
            <tr className="stm-total">
              <td colSpan={3}>
                {COMMON.totals[lang]}
                {shown.length < rows.length ? ` (${shown.length} tiers)` : ""}
              </td>
              <td className="num">{formatPlainAmount(totals.solde_debit)}</td>
              <td className="num">{formatPlainAmount(totals.solde_credit)}</td>
              <td className="num">{formatPlainAmount(totals.total_debit)}</td>
              <td className="num">{formatPlainAmount(totals.total_credit)}</td>
            </tr>
          </tbody>
        </table>
      )}
    </div>
  );
}

function TierDetail({ detail, lang }: { detail: TierLedgerDetail; lang: ReportLang }) {
  const c = toCentimes(detail.closing_balance);
  return (
    <div>
      <div className="stm-tools">
        <span className="stm-chip">{detail.tier_type}</span>
        <span>
          {detail.movement_count} {T.movements[lang]}
        </span>
        <strong data-testid="tier-closing">
          {T.closing[lang]}: {formatPlainAmount(Math.abs(detail.closing_balance))}
          {c < 0 ? " C" : c > 0 ? " D" : ""}
        </strong>
      </div>
      <table className="stm-table">
        <thead>
          <tr>
            {["Date", "Réf.", "Libellé", "Compte", "Débit", "Crédit", "Solde"].map((h, i) => (
              <th key={h} className={i >= 4 ? "num" : undefined}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {detail.movements.map((m, i) => (
            <tr key={i}>
              <td>{formatDate(m.date)}</td>
              <td>{m.entry_ref || "—"}</td>
              <td>
                <Named text={m.label || "—"} />
              </td>
              <td>
                <span className="stm-chip">{m.account_num}</span> <Named text={m.account_name ?? ""} />
              </td>
              <td className="num">{formatPlainAmount(m.debit)}</td>
              <td className="num">{formatPlainAmount(m.credit)}</td>
              <td className="num" style={toCentimes(m.running_balance) < 0 ? { color: COLOURS.orange600 } : undefined}>
                {formatPlainAmount(m.running_balance)}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
