// The books' request objects: one per resource, each a thin layer over apiFetch. What a screen
// reads is checked for its shape here, so an answer of another shape is a failed load.
import { readAnswer, readList } from "../../../kit/answerShape";
import { apiFetch } from "../../../shell/api";
import { isAccount, isFiscalYear, isTier, isTierType, readAccountLedger, readTierBalances, readTierLedger } from "./answers";
import { alwaysQuery, companyPath, optionalQuery } from "./query";
import type {
  Account,
  AccountCreateBody,
  AccountLedger,
  AccountUpdateBody,
  FiscalYear,
  FiscalYearBody,
  QueryParams,
  Tier,
  TierBalanceRow,
  TierCreateBody,
  TierLedgerMovement,
  TierType,
  TierTypeBody,
} from "./types";

const send = (method: string, body?: unknown): RequestInit =>
  body === undefined ? { method } : { method, body: JSON.stringify(body) };

export const accountsApi = {
  getAll: async (companyId: string, signal?: AbortSignal): Promise<Account[]> =>
    readList(await apiFetch<unknown>(companyPath(companyId, "accounts"), { signal }), isAccount, "accounts"),
  getById: async (companyId: string, num: string): Promise<Account> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "accounts", num)), isAccount, "account"),
  create: async (companyId: string, body: AccountCreateBody): Promise<Account> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "accounts"), send("POST", body)), isAccount, "account"),
  update: async (companyId: string, num: string, body: AccountUpdateBody): Promise<Account> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "accounts", num), send("PATCH", body)), isAccount, "account"),
  delete: (companyId: string, num: string) => apiFetch<unknown>(companyPath(companyId, "accounts", num), send("DELETE")),
};

export const tierTypesApi = {
  getAll: async (companyId: string, signal?: AbortSignal): Promise<TierType[]> =>
    readList(await apiFetch<unknown>(companyPath(companyId, "tier-types"), { signal }), isTierType, "tier types"),
  create: async (companyId: string, body: TierTypeBody): Promise<TierType> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "tier-types"), send("POST", body)), isTierType, "tier type"),
  update: async (companyId: string, id: string, body: TierTypeBody): Promise<TierType> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "tier-types", id), send("PATCH", body)), isTierType, "tier type"),
  delete: (companyId: string, id: string) => apiFetch<unknown>(companyPath(companyId, "tier-types", id), send("DELETE")),
};

export const tiersApi = {
  getAll: async (companyId: string, params?: QueryParams, signal?: AbortSignal): Promise<Tier[]> =>
    readList(await apiFetch<unknown>(companyPath(companyId, "tiers") + optionalQuery(params), { signal }), isTier, "third parties"),
  getById: async (companyId: string, id: string): Promise<Tier> => readAnswer(await apiFetch<unknown>(companyPath(companyId, "tiers", id)), isTier, "third party"),
  create: async (companyId: string, body: TierCreateBody): Promise<Tier> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "tiers"), send("POST", body)), isTier, "third party"),
  update: async (companyId: string, id: string, body: Partial<TierCreateBody>): Promise<Tier> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "tiers", id), send("PATCH", body)), isTier, "third party"),
  delete: (companyId: string, id: string) => apiFetch<unknown>(companyPath(companyId, "tiers", id), send("DELETE")),
  getLedger: async (companyId: string, id: string, params?: QueryParams, signal?: AbortSignal): Promise<TierLedgerMovement[]> =>
    readTierLedger(await apiFetch<unknown>(companyPath(companyId, "tiers", id, "ledger") + optionalQuery(params), { signal })),
  getBalances: async (companyId: string, params?: QueryParams, signal?: AbortSignal): Promise<TierBalanceRow[]> =>
    readTierBalances(await apiFetch<unknown>(companyPath(companyId, "tiers-balance") + optionalQuery(params), { signal })),
};

export const ledgerApi = {
  // Empty dates are left out, and without any the path has no "?".
  getAccountLedger: async (companyId: string, accountNum: string, from?: string, to?: string, signal?: AbortSignal): Promise<AccountLedger | null> =>
    readAccountLedger(await apiFetch<unknown>(companyPath(companyId, "ledger", accountNum) + optionalQuery({ from, to }, true), { signal })),
  getSummary: (companyId: string, from?: string, to?: string, accountClass?: string) =>
    apiFetch<unknown>(companyPath(companyId, "ledger") + optionalQuery({ from, to, class: accountClass }, true)),
};

export const reportsApi = {
  getLedgerSummary: (companyId: string, params?: QueryParams) =>
    apiFetch<unknown>(companyPath(companyId, "ledger") + alwaysQuery(params)),
  getLedgerAccount: (companyId: string, accountNum: string, params?: QueryParams) =>
    apiFetch<unknown>(companyPath(companyId, "ledger", accountNum) + alwaysQuery(params)),
};

export const fiscalYearsApi = {
  getAll: async (companyId: string, signal?: AbortSignal): Promise<FiscalYear[]> =>
    readList(await apiFetch<unknown>(companyPath(companyId, "fiscal-years"), { signal }), isFiscalYear, "fiscal years"),
  create: async (companyId: string, body: FiscalYearBody): Promise<FiscalYear> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "fiscal-years"), send("POST", body)), isFiscalYear, "fiscal year"),
  close: async (companyId: string, id: string): Promise<FiscalYear> =>
    readAnswer(await apiFetch<unknown>(companyPath(companyId, "fiscal-years", id, "close"), send("POST")), isFiscalYear, "fiscal year"),
};
