// The one client of the trial-balance resource; what it asks and how it reads the answer are in
// `trialBalanceAnswer`.
import { apiFetch } from "../../../shell/api";
import { readTrialBalance, trialBalancePath, type TrialBalance, type TrialBalanceQuery } from "./trialBalanceAnswer";

export * from "./trialBalanceAnswer";

/** `signal`: the read is given up (a newer one began, the company changed), and stopped. */
export async function fetchTrialBalance(companyId: string, query?: TrialBalanceQuery, signal?: AbortSignal): Promise<TrialBalance> {
  return readTrialBalance(await apiFetch<unknown>(trialBalancePath(companyId, query), { signal }));
}
