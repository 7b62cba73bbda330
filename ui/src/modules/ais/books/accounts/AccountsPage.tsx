// The chart of accounts by class, searched, extended and edited.
import { ChevronDown, ChevronRight, Plus } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { Button } from "../../../../kit/Button";
import { useCreateOnce, writeFailureText } from "../../../../shell/api";
import { loadView } from "../../../../kit/loadable";
import { LoadViewFailure } from "../../../../kit/LoadFailed";
import { ACCOUNT_CLASSES, UI_FONT, UI_MONO } from "../../shared/constants";
import {
  accountsApi,
  accountsAtom,
  accountsErrorAtom,
  accountsLoadingAtom,
  createAccountAtom,
  loadAccountsAtom,
  loadTierTypesAtom,
  tierTypesAtom,
  updateAccountAtom,
  type Account,
  type AccountCreateBody,
  type AccountUpdateBody,
} from "../../stores";
import "../../../../kit/motion.css";
import "../components/books.css";
import { LoadingBar } from "../components/LoadingBar";
import { ClassSwitch } from "../components/ClassSwitch";
import { PageTitle } from "../components/PageTitle";
import { SearchBox } from "../components/SearchBox";
import { StatusPill, useStatus } from "../components/StatusPill";
import { deriveAccountGroups, offeredTierTypes } from "../rules/accountRules";
import { accountRecords } from "../rules/createdRecords";
import { AccountDetail } from "./AccountDetail";
import { NewAccountForm } from "./NewAccountForm";
import { CutName } from "../../../../kit/Isolate";
import { COLOURS } from "../../../../kit/tokens";
import { toggled } from "../../../../kit/sets";

type View = { kind: "list" } | { kind: "new" } | { kind: "detail"; num: string };

export default function AccountsPage() {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const accounts = useAtomValue(accountsAtom);
  const loading = useAtomValue(accountsLoadingAtom);
  const load = loadView({ loading, error: useAtomValue(accountsErrorAtom), shown: accounts.length > 0 });
  const tierTypes = useAtomValue(tierTypesAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const loadTierTypes = useSetAtom(loadTierTypesAtom);
  const createAccount = useSetAtom(createAccountAtom);
  const updateAccount = useSetAtom(updateAccountAtom);
  const [view, setView] = useState<View>({ kind: "list" });
  const [cls, setCls] = useState<number | null>(null);
  const [search, setSearch] = useState("");
  const [collapsed, setCollapsed] = useState<ReadonlySet<number>>(new Set());
  const [status, show] = useStatus(2000);
  const accountCreates = useCreateOnce<AccountCreateBody, Account>({ ...accountRecords, scope: companyId, shown: accounts, lookUp: (id) => accountsApi.getAll(id) });

  useEffect(() => {
    if (!companyId) return;
    void loadAccounts(companyId);
    void loadTierTypes(companyId);
  }, [companyId, loadAccounts, loadTierTypes]);

  const groups = useMemo(() => deriveAccountGroups(accounts, cls, search), [accounts, cls, search]);
  const offered = useMemo(() => offeredTierTypes(tierTypes), [tierTypes]);
  const detail = view.kind === "detail" ? accounts.find((a) => a.num === view.num) : undefined;

  const onCreate = async (body: AccountCreateBody) => {
    if (!companyId) return;
    try {
      const outcome = await accountCreates.create(body, (payload) => createAccount({ companyId, payload }));
      if (outcome.kind === "wait") return;
      if (outcome.kind === "kept") void loadAccounts(companyId);
      show(outcome.kind === "kept" ? outcome.text : t("accounts.form.success.created", { num: outcome.record.num }), "ok");
      setView({ kind: "list" });
    } catch (err) {
      show(`${t("accounts.form.failCreate")} — ${writeFailureText(t, err)}`, "err");
    }
  };

  const onUpdate = async (num: string, body: AccountUpdateBody) => {
    if (!companyId) return;
    try {
      await updateAccount({ companyId, num, payload: body });
      show(t("accounts.form.success.updated"), "ok");
    } catch (err) {
      show(`${t("accounts.form.failUpdate")} — ${writeFailureText(t, err)}`, "err");
    }
  };

  // Deleting is not offered by the server here: the page only says so and sends nothing.
  const onDelete = async (num: string) => {
    show(`Compte ${num} supprimé (Simulation)`, "ok");
    setView({ kind: "list" });
  };

  let content: React.ReactNode;
  if (view.kind === "new") {
    content = <NewAccountForm accounts={accounts} unsure={accountCreates.unsure} offered={offered} onSave={onCreate} onCancel={() => setView({ kind: "list" })} />;
  } else if (detail) {
    content = <AccountDetail acc={detail} offered={offered} onUpdate={onUpdate} onDelete={onDelete} back={() => setView({ kind: "list" })} />;
  } else {
    content = (
      <>
        <div style={{ position: "sticky", top: 0, zIndex: 5, background: COLOURS.surface, borderBottom: `1px solid ${COLOURS.border}` }}>
          <div style={{ display: "flex", alignItems: "center", gap: 10, padding: "10px 16px" }}>
            <SearchBox value={search} onChange={setSearch} placeholder={t("accounts.search")} />
            <ClassSwitch chosen={cls} onChoose={setCls} allLabel={t("trialBalance.all")} />
            <div style={{ flex: 1 }} />
            <Button onClick={() => setView({ kind: "new" })}>
              <Plus size={13} aria-hidden /> {t("accounts.new")}
            </Button>
          </div>
          {loading && <LoadingBar color={COLOURS.blue500} />}
          <LoadViewFailure view={load} onRetry={() => companyId && void loadAccounts(companyId)} />
        </div>
        {load.status !== "failed" && (
          <table style={{ width: "100%", borderCollapse: "collapse", tableLayout: "fixed" }}>
            <colgroup>
              <col style={{ width: 100 }} />
              <col />
            </colgroup>
            <thead>
              <tr style={{ fontFamily: UI_MONO, fontSize: 10, color: COLOURS.muted, textTransform: "uppercase" }}>
                <th style={{ textAlign: "start", padding: "6px 12px" }}>{t("accounts.columns.num")}</th>
                <th style={{ textAlign: "start" }}>{t("accounts.columns.name")}</th>
              </tr>
            </thead>
            <tbody>
              {groups.length === 0 && !loading && (
                <tr>
                  <td colSpan={2} style={{ padding: 40, textAlign: "center", color: COLOURS.faint }}>
                    {t("accounts.empty")}
                  </td>
                </tr>
              )}
              {groups.map((group) => {
                const look = ACCOUNT_CLASSES[String(group.cls)];
                const color = look?.c ?? COLOURS.faint;
                const open = !collapsed.has(group.cls);
                return [
                  <tr
                    key={`g${group.cls}`}
                    data-class={group.cls}
                    onClick={() =>
                      setCollapsed((s) => toggled(s, group.cls))
                    }
                    style={{ cursor: "pointer", background: `${color}0d`, fontWeight: 600 }}
                  >
                    <td style={{ padding: "6px 12px", color, fontFamily: UI_MONO }}>
                      {open ? <ChevronDown size={12} /> : <ChevronRight size={12} />} {group.cls}
                    </td>
                    <td>
                      {look?.l ?? t("common.unknown")}{" "}
                      <span style={{ fontSize: 10, fontFamily: UI_MONO, color: COLOURS.muted }}>{t("accounts.columns.count", { n: group.accounts.length })}</span>
                    </td>
                  </tr>,
                  ...(open
                    ? group.accounts.map((a) => (
                        <tr key={a.num} data-num={a.num} className="books-row" onClick={() => setView({ kind: "detail", num: a.num })} style={{ cursor: "pointer", borderBottom: `1px solid ${COLOURS.grey100}` }}>
                          <td style={{ padding: "5px 12px" }}>
                            <span style={{ fontFamily: UI_MONO, fontSize: 11, fontWeight: 700, padding: "1px 6px", borderRadius: 4, color, background: `${color}14` }}>{a.num}</span>
                          </td>
                          <td>
                            <CutName text={a.name || `Compte ${a.num}`} />
                          </td>
                        </tr>
                      ))
                    : []),
                ];
              })}
            </tbody>
          </table>
        )}
      </>
    );
  }

  return (
    <div style={{ fontFamily: UI_FONT, fontSize: 13, minHeight: "100%" }}>
      <PageTitle text={t("accounts.title")} />
      {content}
      <StatusPill status={status} />
    </div>
  );
}
