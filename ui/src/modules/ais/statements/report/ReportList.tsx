import { BarChart3, Eye, FileText, Scale, Search, Share2, Trash2, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { useWrite } from "../../../../shell/api";
import { WriteStatus } from "../../../../kit/WriteStatus";
import { formatDate, formatDateHeading, isoDay, monthNames } from "../../../../kit/dates";
import { REPORT_KINDS, reportKind, statementMatches } from "./reportListRules";
import { deleteStatementAtom, statementsAtom, statementsLoadingAtom } from "./statements.store";

const ICONS = { BILAN: Scale, TCR: BarChart3, G50: FileText } as const;

export interface ReportListProps {
  onOpen?: (id: string) => void;
  onShare?: (id: string) => void;
  onMakeReport?: () => void;
}

export function ReportList({ onOpen, onShare, onMakeReport }: ReportListProps) {
  const { t, i18n } = useTranslation("ais");
  const statements = useAtomValue(statementsAtom);
  const loading = useAtomValue(statementsLoadingAtom);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const remove = useSetAtom(deleteStatementAtom);
  const removal = useWrite("write.deleting");
  const [search, setSearch] = useState("");
  const [type, setType] = useState("all");
  const shortMonths = monthNames(i18n.language, "short");
  const shown = statements.filter((s) => statementMatches(s, search, type, shortMonths));
  const typeLabel = (rt: string) => {
    const kind = REPORT_KINDS.find((k) => k.type === rt);
    return kind ? t(kind.labelKey) : rt;
  };

  const askDelete = (id: string, rt: string, year: number) => {
    if (!window.confirm(t("statements.list.confirmDelete", { type: rt, year }))) return;
    if (companyId && !removal.running) void removal.run(() => remove({ companyId, id }));
  };

  return (
    <section className="stm-list">
      <WriteStatus status={removal.status} text={removal.text} showDone={false} />
      <div className="stm-list-tools">
        <label className="stm-search">
          <Search size={14} />
          <input value={search} placeholder={t("statements.list.search")} onChange={(e) => setSearch(e.target.value)} />
          {search && (
            <button type="button" aria-label="×" onClick={() => setSearch("")}>
              <X size={12} />
            </button>
          )}
        </label>
        <select aria-label={t("statements.list.columns.report")} value={type} onChange={(e) => setType(e.target.value)}>
          <option value="all">{t("statements.list.all")}</option>
          {REPORT_KINDS.map((k) => (
            <option key={k.type} value={k.type}>
              {t(k.labelKey)}
            </option>
          ))}
        </select>
        <span className="stm-muted">{t("statements.list.count", { n: shown.length })}</span>
      </div>
      {loading && statements.length === 0 ? (
        <div className="stm-pulse" aria-busy="true">
          <div />
          <div />
          <div />
        </div>
      ) : statements.length === 0 ? (
        <div className="stm-empty">
          <p>
            <strong>{t("statements.list.empty")}</strong>
          </p>
          <p>{t("statements.list.emptyDesc")}</p>
          <button type="button" onClick={() => onMakeReport?.()}>
            {t("statements.list.newBtn")}
          </button>
        </div>
      ) : shown.length === 0 ? (
        <div className="stm-empty">
          <p>
            <strong>{t("statements.list.noResults")}</strong>
          </p>
          <p>{t("statements.list.noResultsDesc")}</p>
        </div>
      ) : (
        <table className="stm-table">
          <thead>
            <tr>
              <th>{t("statements.list.columns.report")}</th>
              <th>{t("statements.list.columns.period")}</th>
              <th className="num">{t("statements.list.columns.year")}</th>
              <th className="num">{t("statements.list.columns.generatedOn")}</th>
              <th className="num">{t("statements.list.columns.actions")}</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((s) => {
              const kind = reportKind(s.report_type);
              const Icon = ICONS[kind.type];
              return (
                <tr key={s.id} className="stm-clickable" onClick={() => onOpen?.(s.id)}>
                  <td>
                    <Icon size={14} color={kind.color} /> {typeLabel(s.report_type)}
                  </td>
                  <td>{s.month ? formatDateHeading(isoDay({ year: s.fiscal_year, month: s.month, day: 1 }), i18n.language, "monthShort") : t("statements.list.annual")}</td>
                  <td className="num">{s.fiscal_year}</td>
                  <td className="num">{formatDate(s.generated_at)}</td>
                  <td className="num" onClick={(e) => e.stopPropagation()}>
                    <button type="button" title="Exporter" onClick={() => onShare?.(s.id)}>
                      <Share2 size={13} />
                    </button>
                    <button type="button" title="Voir le rapport" onClick={() => onOpen?.(s.id)}>
                      <Eye size={13} />
                    </button>
                    <button type="button" title="Supprimer" onClick={() => askDelete(s.id, s.report_type, s.fiscal_year)}>
                      <Trash2 size={13} />
                    </button>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </section>
  );
}
