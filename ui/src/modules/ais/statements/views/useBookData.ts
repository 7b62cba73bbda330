// The dated trial balances and the chart a view needs, loaded on mount and when its questions change.
import { useEffect } from "react";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { accountsAtom, loadAccountsAtom } from "../../stores";
import {
  loadTrialBalanceAtom,
  slotKey,
  trialBalanceErrorsAtom,
  trialBalancesAtom,
  trialBalancesLoadingAtom,
  type TrialBalance,
  type TrialBalanceQuery,
} from "../state/trialBalance.store";

/**
 * Each question's trial balance (null until answered); `loading` while any runs; `error` when one's
 * last load failed (its figures of an earlier load, if any, stay).
 */
export function useTrialBalances(queries: readonly TrialBalanceQuery[], withChart: boolean) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const load = useSetAtom(loadTrialBalanceAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const chart = useAtomValue(accountsAtom);
  const values = useAtomValue(trialBalancesAtom);
  const running = useAtomValue(trialBalancesLoadingAtom);
  const errors = useAtomValue(trialBalanceErrorsAtom);
  const keys = queries.map(slotKey);
  const chartEmpty = chart.length === 0;
  const loadAll = () => {
    if (!companyId) return;
    for (const query of queries) if (query.date) void load({ companyId, query });
  };
  useEffect(() => {
    loadAll();
    if (companyId && withChart && chartEmpty) void loadAccounts(companyId);
    // The questions are compared by key; the chart is looked at when they are asked, not on its own changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [companyId, keys.join("\n"), load]);
  return {
    companyId,
    company,
    chart,
    tbs: keys.map((k): TrialBalance | null => values.get(k) ?? null),
    loading: keys.some((k) => running.has(k)),
    error: keys.map((k) => errors.get(k)).find((e) => e !== undefined) ?? null,
    reload: loadAll,
  };
}

export function useTrialBalance(query: TrialBalanceQuery, withChart: boolean) {
  const { tbs, ...rest } = useTrialBalances([query], withChart);
  return { ...rest, tb: tbs[0] ?? null };
}
