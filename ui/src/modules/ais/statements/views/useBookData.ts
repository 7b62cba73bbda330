// The dated trial balance and the chart a view needs, loaded on mount and when its inputs change.
import { useEffect } from "react";
import { currentCompanyAtom, currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { accountsAtom, loadAccountsAtom } from "../../stores";
import { loadTrialBalanceAtom, trialBalanceAtom, trialBalanceLoadingAtom } from "../state/trialBalance.store";

export function useTrialBalance(date: string, leaf: boolean, withChart: boolean) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const company = useAtomValue(currentCompanyAtom);
  const load = useSetAtom(loadTrialBalanceAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const chart = useAtomValue(accountsAtom);
  const chartEmpty = chart.length === 0;
  useEffect(() => {
    if (!companyId || !date) return;
    void load({ companyId, date, leaf });
    if (withChart && chartEmpty) void loadAccounts(companyId);
    // The chart is looked at when the trial balance is asked for, not on its own changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [companyId, date, leaf, load]);
  return {
    companyId,
    company,
    chart,
    tb: useAtomValue(trialBalanceAtom),
    loading: useAtomValue(trialBalanceLoadingAtom),
    reload: () => companyId && date && void load({ companyId, date, leaf }),
  };
}
