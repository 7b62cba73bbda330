// One account's ledger, month by month, with running balance, curve, totals and export.
import { ChevronDown, ChevronRight } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { buildCompanyHeader, ExportButton, exportCsv, exportXlsx, safeFileSegment, useLocalizedName, utcDateStamp, type ExportFormat } from "../../export";
import { accountClassColor, fmt, MONO_STACK, SANS_STACK } from "../../shared/aisData";
import { accountLedgerAtom, accountLedgerLoadingAtom, accountsAtom, loadAccountLedgerAtom, loadAccountsAtom } from "../../stores";
import { TABLE_HEAD } from "../balances/amountCells";
import { BalanceSparkline } from "../components/BalanceSparkline";
import { BalanceTag } from "../components/BalanceTag";
import { BooksFonts } from "../components/BooksFonts";
import { PageTitle } from "../components/PageTitle";
import { StepButton } from "../components/SearchBox";
import { usePrevNextKeys } from "../components/usePrevNextKeys";
import { ledgerExportRows, ledgerMonths } from "../rules/ledgerRules";
import { SIDE_COLOR, sideOf, toCents } from "../rules/money";
import { stepIn } from "../rules/text";
import { LedgerAccountPicker } from "./LedgerAccountPicker";

const START_ACCOUNT = "100";

export default function LedgerPage() {
  const { t } = useTranslation("ais");
  const nameOf = useLocalizedName();
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const accounts = useAtomValue(accountsAtom);
  const ledger = useAtomValue(accountLedgerAtom);
  const loading = useAtomValue(accountLedgerLoadingAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const loadLedger = useSetAtom(loadAccountLedgerAtom);
  const [picked, setPicked] = useState(START_ACCOUNT);
  const [collapsed, setCollapsed] = useState<{ num: string; keys: ReadonlySet<string> }>({ num: START_ACCOUNT, keys: new Set() });

  // A number the chart does not hold gives way to the chart's first account once the chart is there.
  const nums = accounts.map((a) => a.num);
  const num = accounts.length > 0 && !nums.includes(picked) ? nums[0]! : picked;

  useEffect(() => {
    if (companyId) void loadAccounts(companyId);
  }, [companyId, loadAccounts]);
  useEffect(() => {
    if (companyId && num) void loadLedger({ companyId, accountNum: num });
  }, [companyId, num, loadLedger]);

  const prev = stepIn(nums, num, -1);
  const next = stepIn(nums, num, 1, true);
  const choose = (n: string | null) => n && setPicked(n);
  usePrevNextKeys(
    () => choose(prev),
    () => choose(next),
  );

  // Until the new answer arrives, the previous account's ledger stays on screen.
  const shownLedger = ledger;
  const movements = useMemo(() => shownLedger?.movements ?? [], [shownLedger]);
  const months = useMemo(() => ledgerMonths(movements), [movements]);
  const closed = collapsed.num === num ? collapsed.keys : new Set<string>();
  const color = accountClassColor(num);
  const account = accounts.find((a) => a.num === num);
  const accountName = account ? nameOf(account) : "";
  const closing = toCents(shownLedger?.closing_balance);

  const toggle = (key: string) => {
    const keys = new Set(closed);
    if (keys.has(key)) keys.delete(key);
    else keys.add(key);
    setCollapsed({ num, keys });
  };

  const onExport = (format: ExportFormat) => {
    const rows = ledgerExportRows(shownLedger);
    const name = `GrandLivre_${safeFileSegment(num)}_${utcDateStamp()}`;
    if (format === "csv") exportCsv(rows, name);
    else exportXlsx(rows, name, "Grand Livre", buildCompanyHeader(company, account ? `Grand Livre — ${num} — ${accountName}` : `Grand Livre — ${num}`));
  };

  const monthNames = t("common.monthsFull", { returnObjects: true }) as unknown as string[];
  const amount = (cents: number, c: string) =>
    cents !== 0 ? <span style={{ color: c, fontWeight: 600 }}>{fmt(cents / 100)}</span> : <span style={{ color: "#d1d5db" }}>—</span>;

  return (
    <div style={{ display: "flex", flexDirection: "column", height: "100%", fontFamily: SANS_STACK, fontSize: 13 }}>
      <BooksFonts />
      <PageTitle text={t("ledger.title")} />
      <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "10px 16px", borderBottom: "1px solid #e5e7eb", background: "#fff" }}>
        <StepButton dir="prev" label="previous account" disabled={!prev} onClick={() => choose(prev)} />
        <LedgerAccountPicker accounts={accounts} selected={num} onChange={setPicked} />
        <StepButton dir="next" label="next account" disabled={!next} onClick={() => choose(next)} />
        <div style={{ flex: 1 }} />
        {loading && <span style={{ fontSize: 11, color: "#6b7280" }}>{t("ledger.loading")}</span>}
        <ExportButton onExport={onExport} disabled={movements.length === 0} />
        {!loading && movements.length >= 2 && (
          <BalanceSparkline values={movements.map((m) => m.running_balance)} color={SIDE_COLOR[sideOf(closing)]} w={140} h={25} />
        )}
      </div>
      <div style={{ flex: 1, overflowY: "auto" }}>
        <table style={{ width: "100%", borderCollapse: "collapse", tableLayout: "fixed" }}>
          <colgroup>
            <col style={{ width: 72 }} />
            <col />
            <col style={{ width: 120 }} />
            <col style={{ width: 120 }} />
            <col style={{ width: 108 }} />
          </colgroup>
          <thead>
            <tr style={{ ...TABLE_HEAD, fontFamily: MONO_STACK }}>
              <th style={{ textAlign: "start", padding: "6px 10px" }}>{t("ledger.columns.date")}</th>
              <th style={{ textAlign: "start" }}>{t("ledger.columns.labelTier")}</th>
              <th style={{ textAlign: "end" }}>{t("ledger.columns.debit")}</th>
              <th style={{ textAlign: "end" }}>{t("ledger.columns.credit")}</th>
              <th style={{ textAlign: "end", paddingInlineEnd: 10 }}>{t("ledger.columns.balance")}</th>
            </tr>
          </thead>
          <tbody style={{ fontFamily: MONO_STACK }}>
            {movements.length === 0 && (
              <tr>
                <td colSpan={5} style={{ padding: 40, textAlign: "center", color: "#9ca3af", fontFamily: SANS_STACK }}>
                  {t("ledger.noMovements")}
                </td>
              </tr>
            )}
            {months.map((month) => {
              const [year, mm] = month.key.split("-");
              const open = !closed.has(month.key);
              return [
                <tr key={month.key} data-month={month.key} onClick={() => toggle(month.key)} style={{ cursor: "pointer", background: `${color}0d`, fontWeight: 600 }}>
                  <td style={{ padding: "6px 10px", color }}>
                    {open ? <ChevronDown size={12} /> : <ChevronRight size={12} />} {mm}
                  </td>
                  <td style={{ fontFamily: SANS_STACK }}>
                    {monthNames[Number(mm) - 1] ?? mm} {year} <span style={{ color: "#9ca3af", fontSize: 11 }}>· {month.movements.length}</span>
                  </td>
                  <td style={{ textAlign: "end" }}>{fmt(month.debit / 100)}</td>
                  <td style={{ textAlign: "end" }}>{fmt(month.credit / 100)}</td>
                  <td style={{ textAlign: "end", paddingInlineEnd: 10 }}>
                    <BalanceTag cents={month.balance} zero="" />
                  </td>
                </tr>,
                ...(open
                  ? month.movements.map((m, i) => {
                      const chip = m.tier_id ? accountClassColor(m.tier_id.charAt(0)) : "#6b7280";
                      const running = toCents(m.running_balance);
                      return (
                        <tr key={`${month.key}-${i}`} className="books-row" style={{ borderBottom: "1px solid #f3f4f6" }}>
                          <td style={{ padding: "5px 10px" }}>{`${m.date.slice(8, 10)}/${m.date.slice(5, 7)}`}</td>
                          <td style={{ fontFamily: SANS_STACK, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }} title={m.entry_label ?? undefined}>
                            {m.entry_label || m.line_label || <span style={{ color: "#9ca3af" }}>—</span>}
                            {m.tier_name && (
                              <span
                                title={m.tier_ref_code ? `${m.tier_name} · ${m.tier_ref_code}` : m.tier_name}
                                style={{ marginInlineStart: 8, display: "inline-flex", alignItems: "center", gap: 4, fontSize: 10, padding: "1px 6px", borderRadius: 999, color: chip, background: `${chip}14` }}
                              >
                                <span style={{ width: 5, height: 5, borderRadius: 3, background: chip }} />
                                <span style={{ maxWidth: 120, overflow: "hidden", textOverflow: "ellipsis" }}>{m.tier_name}</span>
                                {m.tier_ref_code && <span>{m.tier_ref_code}</span>}
                              </span>
                            )}
                          </td>
                          <td style={{ textAlign: "end" }}>{amount(toCents(m.debit), "#059669")}</td>
                          <td style={{ textAlign: "end" }}>{amount(toCents(m.credit), "#dc2626")}</td>
                          <td style={{ textAlign: "end", paddingInlineEnd: 10 }}>
                            <BalanceTag cents={running} zero="0" />
                          </td>
                        </tr>
                      );
                    })
                  : []),
              ];
            })}
          </tbody>
        </table>
      </div>
      <div style={{ borderTop: "1px solid #e5e7eb", background: "#f9fafb", fontFamily: MONO_STACK }}>
        {movements.length > 0 && shownLedger && (
          <div data-testid="totals" style={{ display: "grid", gridTemplateColumns: "72px 1fr 120px 120px 108px", padding: "6px 0", fontWeight: 700 }}>
            <span />
            <span>{t("ledger.totals")}</span>
            <span style={{ textAlign: "end" }}>{fmt(shownLedger.total_debit)}</span>
            <span style={{ textAlign: "end" }}>{fmt(shownLedger.total_credit)}</span>
            <span style={{ textAlign: "end", paddingInlineEnd: 10 }}>
              <BalanceTag cents={closing} zero="=" />
            </span>
          </div>
        )}
        <div style={{ display: "flex", justifyContent: "space-between", padding: "4px 10px", fontSize: 11, color: "#6b7280" }}>
          <span>{t("ledger.count", { n: movements.length, m: months.length })}</span>
          <span>{t("ledger.header", { num, name: accountName })}</span>
        </div>
      </div>
    </div>
  );
}
