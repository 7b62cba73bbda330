// The company's fiscal years: listed, created (a calendar year by default) and closed.
import { CalendarRange, Plus } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { FONT, MONO } from "../../shared/aisData";
import "../../shared/journal.css";
import { closeFiscalYearAtom, createFiscalYearAtom, fiscalYearsApi, fiscalYearsAtom, fiscalYearsErrorAtom, fiscalYearsLoadingAtom, fiscalYearUnsureCloseAtom, loadFiscalYearsAtom, type FiscalYear, type FiscalYearBody } from "../../stores";
import "../../../../kit/motion.css";
import "../../../../kit/bottomNotice.css";
import "../components/books.css";
import { LoadingBar } from "../components/LoadingBar";
import { useStatus } from "../components/StatusPill";
import { calendarYear, formYear, proposedYear, withYear, type YearForm } from "../rules/fiscalYearRules";
import { mayBeStored, useCreateOnce, writeEndOf, writeEndText, writeFailureText } from "../../../../shell/api";
import { fiscalYearRecords } from "../rules/createdRecords";
import { CalendarPicker } from "../../../../kit/CalendarPicker";
import { askConfirm } from "../../../../kit/confirm";
import { formatDate } from "../../../../kit/dates";
import { loadView } from "../../../../kit/loadable";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { COLOURS } from "../../../../kit/tokens";

const INDIGO = COLOURS.indigo500;
const proposal = (years: readonly { year: number }[]) => calendarYear(proposedYear(years.map((fiscalYear) => fiscalYear.year), new Date().getFullYear()));

export default function FiscalYearPage() {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const years = useAtomValue(fiscalYearsAtom);
  const loading = useAtomValue(fiscalYearsLoadingAtom);
  const loadState = loadView({ loading, error: useAtomValue(fiscalYearsErrorAtom), shown: years.length > 0 });
  const load = useSetAtom(loadFiscalYearsAtom);
  const create = useSetAtom(createFiscalYearAtom);
  const close = useSetAtom(closeFiscalYearAtom);
  const unsure = useAtomValue(fiscalYearUnsureCloseAtom);
  // Shown while no list read has shown the year closed; every visit reads the list again.
  const unsureClose = unsure?.companyId === companyId ? unsure : null;
  const [formOpen, setFormOpen] = useState(false);
  const [form, setForm] = useState<YearForm>(() => proposal(years));
  const [creating, setCreating] = useState(false);
  const [closingId, setClosingId] = useState<string | null>(null);
  const [notice, show] = useStatus(2500);
  const yearCreates = useCreateOnce<FiscalYearBody, FiscalYear>({ ...fiscalYearRecords, scope: companyId, shown: years, lookUp: (id) => fiscalYearsApi.getAll(id) });

  useEffect(() => {
    if (companyId) void load(companyId);
  }, [companyId, load]);

  const reset = () => {
    setForm(proposal(years));
    setFormOpen(false);
  };

  const year = formYear(form);
  const onCreate = async () => {
    if (!companyId || creating || year === null) return;
    setCreating(true);
    try {
      const outcome = await yearCreates.create({ year, start_date: form.start_date, end_date: form.end_date }, (payload) => create({ companyId, payload }));
      if (outcome.kind === "wait") return;
      if (outcome.kind === "kept") void load(companyId);
      show(outcome.kind === "kept" ? outcome.text : t("fiscalYear.toasts.created", { year }), "ok");
      reset();
    } catch (err) {
      show(writeFailureText(t, err), "err");
    } finally {
      setCreating(false);
    }
  };

  // A close cannot be undone here: the user confirms it, the year named.
  const onClose = async ({ id, year: closing }: FiscalYear) => {
    if (!companyId || closingId) return;
    const asked = { year: closing };
    const sure = await askConfirm({ title: t("fiscalYear.closeAsk.title", asked), message: t("fiscalYear.closeAsk.message", asked), confirmLabel: t("fiscalYear.closeAsk.confirm", asked), cancelLabel: t("fiscalYear.closeAsk.cancel"), danger: true });
    if (!sure) return;
    setClosingId(id);
    try {
      await close({ companyId, id });
      show(t("fiscalYear.toasts.closed"), "ok");
    } catch (err) {
      // A close that may have been stored is told by the band that stays until the list settles it.
      if (!mayBeStored(writeEndOf(err))) show(writeFailureText(t, err), "err");
    } finally {
      setClosingId(null);
    }
  };

  const label = { fontFamily: MONO, fontSize: 10, textTransform: "uppercase" as const, letterSpacing: ".06em", color: COLOURS.muted };
  const input = { border: `1px solid ${COLOURS.border}`, borderRadius: 6, padding: "6px 8px", fontFamily: MONO, fontSize: 13 };

  return (
    <div style={{ fontFamily: FONT, fontSize: 13, minHeight: "100%" }}>
      <div style={{ position: "sticky", top: 0, zIndex: 5, background: COLOURS.surface, borderBottom: `1px solid ${COLOURS.border}` }}>
        <div style={{ display: "flex", alignItems: "center", gap: 12, padding: "12px 20px" }}>
          <CalendarRange size={22} color={INDIGO} aria-hidden />
          <div style={{ flex: 1 }}>
            <div style={label}>{t("fiscalYear.subtitle")}</div>
            <h1 style={{ margin: 0, fontSize: 18 }}>{t("fiscalYear.title")}</h1>
          </div>
          <button
            type="button"
            onClick={() => {
              // Proposed from the years listed when the form opens: never one the company has.
              if (!formOpen) setForm(proposal(years));
              setFormOpen(!formOpen);
            }}
            style={{ display: "inline-flex", alignItems: "center", gap: 4, border: "none", borderRadius: 6, padding: "7px 12px", cursor: "pointer", fontFamily: MONO, fontWeight: 600, background: formOpen ? COLOURS.grey100 : COLOURS.slate800, color: formOpen ? COLOURS.grey700 : COLOURS.surface }}
          >
            <Plus size={13} aria-hidden />
            {t("fiscalYear.new")}
          </button>
        </div>
        {loading && <LoadingBar color={INDIGO} />}
        {loadState.status === "stale" && <LoadFailed refresh message={loadState.error} onRetry={() => companyId && void load(companyId)} />}
        {unsureClose && (
          <div role="alert" style={{ margin: "0 20px 12px", padding: "8px 12px", borderRadius: 6, border: `1px solid ${COLOURS.amber300}`, background: COLOURS.amber50, color: COLOURS.amber700, fontWeight: 600 }}>
            {writeEndText(t, unsureClose.end)}
          </div>
        )}
      </div>
      {formOpen && (
        <section className="books-fade" style={{ margin: 20, padding: 16, border: `1px solid ${COLOURS.border}`, borderRadius: 10 }}>
          <h2 style={{ margin: "0 0 12px", fontSize: 14 }}>{t("fiscalYear.form.title")}</h2>
          <div style={{ display: "flex", gap: 12, alignItems: "end", flexWrap: "wrap" }}>
            <label style={{ display: "grid", gap: 4 }}>
              <span style={label}>{t("fiscalYear.form.year")}</span>
              <input type="number" style={input} value={form.yearText} onChange={(e) => setForm((f) => withYear(f, e.target.value))} />
            </label>
            <label style={{ display: "grid", gap: 4 }}>
              <span style={label}>{t("fiscalYear.form.startDate")}</span>
              <CalendarPicker value={form.start_date} onChange={(start_date) => setForm((f) => ({ ...f, start_date }))} />
            </label>
            <label style={{ display: "grid", gap: 4 }}>
              <span style={label}>{t("fiscalYear.form.endDate")}</span>
              <CalendarPicker value={form.end_date} onChange={(end_date) => setForm((f) => ({ ...f, end_date }))} />
            </label>
            <button
              type="button"
              disabled={creating || year === null}
              onClick={() => void onCreate()}
              // A disabled button looks it: faded, no pointer.
              style={{ border: "none", borderRadius: 6, padding: "8px 14px", background: INDIGO, color: COLOURS.surface, fontWeight: 600, cursor: creating || year === null ? "not-allowed" : "pointer", opacity: creating || year === null ? 0.45 : 1 }}
            >
              {creating ? "…" : t("fiscalYear.form.save")}
            </button>
            <button type="button" onClick={reset} style={{ border: `1px solid ${COLOURS.border}`, borderRadius: 6, padding: "8px 14px", background: COLOURS.surface, cursor: "pointer" }}>
              {t("fiscalYear.form.cancel")}
            </button>
          </div>
        </section>
      )}
      <table style={{ width: "calc(100% - 40px)", margin: "16px 20px", borderCollapse: "collapse", tableLayout: "fixed" }}>
        <colgroup>
          <col style={{ width: 80 }} />
          <col />
          <col />
          <col style={{ width: 90 }} />
          <col style={{ width: 150 }} />
          <col style={{ width: 110 }} />
        </colgroup>
        <thead>
          <tr style={{ ...label, textAlign: "start" }}>
            {(["year", "start", "end", "status", "closedAt", "actions"] as const).map((c) => (
              <th key={c} style={{ textAlign: "start", padding: "6px 8px", borderBottom: `1px solid ${COLOURS.border}` }}>
                {t(`fiscalYear.columns.${c}`)}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {loadState.status === "failed" ? (
            <tr>
              <td colSpan={6}>
                <LoadFailed message={loadState.error} onRetry={() => companyId && void load(companyId)} />
              </td>
            </tr>
          ) : loading && years.length === 0
            ? [0, 1, 2].map((i) => (
                <tr key={i} className="books-pulse">
                  <td colSpan={6} style={{ padding: 10 }}>
                    <div style={{ height: 12, background: COLOURS.grey100, borderRadius: 4 }} />
                  </td>
                </tr>
              ))
            : years.length === 0 && (
                <tr>
                  <td colSpan={6} style={{ padding: 40, textAlign: "center", color: COLOURS.faint }}>
                    <CalendarRange size={28} aria-hidden />
                    <div style={{ fontWeight: 600, color: COLOURS.muted }}>{t("fiscalYear.empty")}</div>
                    <div>{t("fiscalYear.emptyHint")}</div>
                  </td>
                </tr>
              )}
          {years.map((y) => {
            const open = y.status === "open";
            return (
              <tr key={y.id} data-year={y.year} style={{ borderBottom: `1px solid ${COLOURS.grey100}` }}>
                <td style={{ padding: "8px" }}>
                  <span style={{ fontFamily: MONO, fontWeight: 700, color: INDIGO, background: `${INDIGO}14`, padding: "2px 8px", borderRadius: 4 }}>{y.year}</span>
                </td>
                <td style={{ fontFamily: MONO }}>{formatDate(y.start_date)}</td>
                <td style={{ fontFamily: MONO }}>{formatDate(y.end_date)}</td>
                <td>
                  <span style={{ fontFamily: MONO, fontSize: 10, fontWeight: 700, padding: "2px 8px", borderRadius: 999, color: open ? COLOURS.success : COLOURS.muted, background: open ? COLOURS.emerald50 : COLOURS.grey100 }}>
                    {open ? t("fiscalYear.status.open") : t("fiscalYear.status.closed")}
                  </span>
                </td>
                <td style={{ fontFamily: MONO, fontSize: 12 }}>{y.closed_at ? formatDate(y.closed_at) : "—"}</td>
                <td>
                  {open && (
                    <button
                      type="button"
                      disabled={closingId !== null}
                      onClick={() => void onClose(y)}
                      style={{ border: `1px solid ${COLOURS.amber300}`, background: COLOURS.amber50, color: COLOURS.amber700, borderRadius: 6, padding: "4px 10px", fontFamily: MONO, fontWeight: 600, cursor: "pointer" }}
                    >
                      {closingId === y.id ? "…" : t("fiscalYear.actions.close")}
                    </button>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {notice && (
        <div
          role="status"
          className="vesk-bottom-notice"
          style={{ padding: "8px 16px", borderRadius: 8, fontWeight: 600, background: notice.kind === "ok" ? COLOURS.emerald50 : COLOURS.dangerSurface, color: notice.kind === "ok" ? COLOURS.success : COLOURS.danger }}
        >
          {notice.kind === "ok" ? "✓ " : "✕ "}
          {notice.text}
        </div>
      )}
    </div>
  );
}
