// One account's ledger, month by month, with running balance, curve, totals and export.
import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { buildCompanyHeader, ExportButton, exportCsv, exportXlsx, safeFileSegment, useLocalizedName, utcDateStamp, type ExportFormat } from "../../export";
import { accountClassColor, MONO_STACK, SANS_STACK } from "../../shared/aisData";
import { loadView, subjectLoadView } from "../../../../kit/loadable";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { fmt } from "../../../../kit/money";
import {
  accountLedgerAtom,
  accountLedgerErrorAtom,
  accountLedgerForAtom,
  accountLedgerLoadingAtom,
  accountsAtom,
  accountsErrorAtom,
  accountsLoadingAtom,
  ledgerSubject,
  loadAccountLedgerAtom,
  loadAccountsAtom,
} from "../../stores";
import { BalanceSparkline } from "../components/BalanceSparkline";
import { BalanceTag } from "../components/BalanceTag";
import "../../../../kit/motion.css";
import "../components/books.css";
import { PageTitle } from "../components/PageTitle";
import { StepButton } from "../components/SearchBox";
import { usePrevNextKeys } from "../components/usePrevNextKeys";
import { exportableLedger, ledgerAccount, ledgerColumnWidths, ledgerExportRows, ledgerMonths } from "../rules/ledgerRules";
import { SIDE_COLOR, sideOf, toCents } from "../rules/money";
import { stepIn } from "../rules/text";
import { LedgerAccountPicker } from "./LedgerAccountPicker";
import { LedgerTable } from "./LedgerTable";
import { COLOURS } from "../../../../kit/tokens";
import { toggled } from "../../../../kit/sets";
import { Named } from "../../../../kit/Isolate";

const NONE_CLOSED: ReadonlySet<string> = new Set();
const NAME_MARK = "\u0000";

export default function LedgerPage() {
  const { t } = useTranslation("ais");
  const nameOf = useLocalizedName();
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const accounts = useAtomValue(accountsAtom);
  const chartLoading = useAtomValue(accountsLoadingAtom);
  const chartError = useAtomValue(accountsErrorAtom);
  const ledger = useAtomValue(accountLedgerAtom);
  const ledgerFor = useAtomValue(accountLedgerForAtom);
  const loading = useAtomValue(accountLedgerLoadingAtom);
  const ledgerError = useAtomValue(accountLedgerErrorAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const loadLedger = useSetAtom(loadAccountLedgerAtom);
  // The page is built anew for each company, so a pick never outlives its company's chart.
  const [picked, setPicked] = useState("");
  const [collapsed, setCollapsed] = useState<{ num: string; keys: ReadonlySet<string> }>({ num: "", keys: new Set() });

  const nums = accounts.map((a) => a.num);
  const num = ledgerAccount(picked, nums);

  useEffect(() => {
    if (companyId) void loadAccounts(companyId);
  }, [companyId, loadAccounts]);
  useEffect(() => {
    if (companyId && num) void loadLedger({ companyId, accountNum: num });
  }, [companyId, num, loadLedger]);
  // Without a chart there is no account to ask about: Retry asks for the chart, and its first account's ledger follows.
  const reload = () => {
    if (!companyId) return;
    if (num) void loadLedger({ companyId, accountNum: num });
    else void loadAccounts(companyId);
  };

  const prev = stepIn(nums, num, -1);
  const next = stepIn(nums, num, 1, true);
  const choose = (n: string | null) => n && setPicked(n);
  usePrevNextKeys(
    () => choose(prev),
    () => choose(next),
  );

  // Only this account's ledger shows under its heading; another account's waits off screen.
  const ledgerLoad = subjectLoadView({ subject: ledgerSubject({ accountNum: num }), heldFor: ledgerFor, held: ledger, loading, error: ledgerError });
  // With no account yet, the page shows how the chart's load stands.
  const load = num === "" ? loadView({ loading: chartLoading, error: chartError, shown: false }) : ledgerLoad.view;
  const shownLedger = num === "" ? null : ledgerLoad.shown;
  const movements = useMemo(() => shownLedger?.movements ?? [], [shownLedger]);
  const months = useMemo(() => ledgerMonths(movements), [movements]);
  const widths = useMemo(() => ledgerColumnWidths(shownLedger, months), [shownLedger, months]);
  const closed = collapsed.num === num ? collapsed.keys : NONE_CLOSED;
  const color = accountClassColor(num);
  const account = accounts.find((a) => a.num === num);
  const accountName = account ? nameOf(account) : "";
  // The sentence around the name, so the name is drawn in a box of its own direction.
  const headerAround = t("ledger.header", { num, name: NAME_MARK }).split(NAME_MARK);
  const closing = toCents(shownLedger?.closing_balance);
  const balances = useMemo(() => movements.map((m) => m.running_balance), [movements]);

  const toggle = (key: string) => {
    setCollapsed({ num, keys: toggled(closed, key) });
  };

  const exportable = exportableLedger(shownLedger, num, loading);
  const onExport = (format: ExportFormat) => {
    if (!exportable) return;
    const rows = ledgerExportRows(exportable);
    const name = `GrandLivre_${safeFileSegment(num)}_${utcDateStamp()}`;
    if (format === "csv") exportCsv(rows, name);
    else exportXlsx(rows, name, "Grand Livre", buildCompanyHeader(company, account ? `Grand Livre — ${num} — ${accountName}` : `Grand Livre — ${num}`));
  };

  return (
    <div style={{ display: "flex", flexDirection: "column", height: "100%", fontFamily: SANS_STACK, fontSize: 13 }}>
      <PageTitle text={t("ledger.title")} />
      <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "10px 16px", borderBottom: `1px solid ${COLOURS.border}`, background: COLOURS.surface }}>
        <StepButton dir="prev" label="previous account" disabled={!prev} onClick={() => choose(prev)} />
        <LedgerAccountPicker accounts={accounts} selected={num} onChange={setPicked} />
        <StepButton dir="next" label="next account" disabled={!next} onClick={() => choose(next)} />
        <div style={{ flex: 1 }} />
        {loading && load.status !== "loading" && <span style={{ fontSize: 11, color: COLOURS.muted }}>{t("ledger.loading")}</span>}
        <ExportButton onExport={onExport} disabled={!exportable || exportable.movements.length === 0} />
        {!loading && movements.length >= 2 && (
          <BalanceSparkline values={balances} color={SIDE_COLOR[sideOf(closing)]} w={140} h={25} />
        )}
      </div>
      {load.status === "stale" && <LoadFailed refresh message={load.error} onRetry={reload} />}
      {load.status === "failed" ? (
        <div style={{ flex: 1 }}>
          <LoadFailed message={load.error} onRetry={reload} />
        </div>
      ) : load.status === "loading" ? (
        <div style={{ flex: 1, display: "grid", placeItems: "center", color: COLOURS.muted }}>{t("ledger.loading")}</div>
      ) : (
        <LedgerTable months={months} widths={widths} closed={closed} color={color} onToggle={toggle} />
      )}
      <div style={{ borderTop: `1px solid ${COLOURS.border}`, background: COLOURS.subtle, fontFamily: MONO_STACK }}>
        {movements.length > 0 && shownLedger && (
          <div data-testid="totals" style={{ display: "grid", gridTemplateColumns: `72px 1fr ${widths.amount}px ${widths.amount}px ${widths.balance}px`, padding: "6px 0", fontWeight: 700 }}>
            <span />
            <span>{t("ledger.totals")}</span>
            <span style={{ textAlign: "end" }}>{fmt(shownLedger.total_debit)}</span>
            <span style={{ textAlign: "end" }}>{fmt(shownLedger.total_credit)}</span>
            <span style={{ textAlign: "end", paddingInlineEnd: 10 }}>
              <BalanceTag cents={closing} zero="=" />
            </span>
          </div>
        )}
        <div style={{ display: "flex", justifyContent: "space-between", padding: "4px 10px", fontSize: 11, color: COLOURS.muted }}>
          <span>{shownLedger && t("ledger.count", { n: movements.length, m: months.length })}</span>
          {num && (
            <span>
              {headerAround[0]}
              <Named text={accountName} />
              {headerAround[1]}
            </span>
          )}
        </div>
      </div>
    </div>
  );
}
