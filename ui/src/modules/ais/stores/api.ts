// The books' request objects: one per resource, each a thin layer over apiFetch.
import { apiFetch } from "../../../shell/api";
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
  getAll: (companyId: string) => apiFetch<Account[]>(companyPath(companyId, "accounts")),
  getById: (companyId: string, num: string) => apiFetch<Account>(companyPath(companyId, "accounts", num)),
  create: (companyId: string, body: AccountCreateBody) =>
    apiFetch<Account>(companyPath(companyId, "accounts"), send("POST", body)),
  update: (companyId: string, num: string, body: AccountUpdateBody) =>
    apiFetch<Account>(companyPath(companyId, "accounts", num), send("PATCH", body)),
  delete: (companyId: string, num: string) => apiFetch<unknown>(companyPath(companyId, "accounts", num), send("DELETE")),
};

export const tierTypesApi = {
  getAll: (companyId: string) => apiFetch<TierType[]>(companyPath(companyId, "tier-types")),
  create: (companyId: string, body: TierTypeBody) =>
    apiFetch<TierType>(companyPath(companyId, "tier-types"), send("POST", body)),
  update: (companyId: string, id: string, body: TierTypeBody) =>
    apiFetch<TierType>(companyPath(companyId, "tier-types", id), send("PATCH", body)),
  delete: (companyId: string, id: string) => apiFetch<unknown>(companyPath(companyId, "tier-types", id), send("DELETE")),
};

export const tiersApi = {
  getAll: (companyId: string, params?: QueryParams) =>
    apiFetch<Tier[]>(companyPath(companyId, "tiers") + optionalQuery(params)),
  getById: (companyId: string, id: string) => apiFetch<Tier>(companyPath(companyId, "tiers", id)),
  create: (companyId: string, body: TierCreateBody) => apiFetch<Tier>(companyPath(companyId, "tiers"), send("POST", body)),
  update: (companyId: string, id: string, body: Partial<TierCreateBody>) =>
    apiFetch<Tier>(companyPath(companyId, "tiers", id), send("PATCH", body)),
  delete: (companyId: string, id: string) => apiFetch<unknown>(companyPath(companyId, "tiers", id), send("DELETE")),
  getLedger: (companyId: string, id: string, params?: QueryParams) =>
    apiFetch<TierLedgerMovement[]>(companyPath(companyId, "tiers", id, "ledger") + optionalQuery(params)),
  getBalances: (companyId: string, params?: QueryParams) =>
    apiFetch<TierBalanceRow[]>(companyPath(companyId, "tiers-balance") + optionalQuery(params)),
};

export const ledgerApi = {
  // Empty dates are left out, and without any the path has no "?".
  getAccountLedger: (companyId: string, accountNum: string, from?: string, to?: string) =>
    apiFetch<AccountLedger | null>(companyPath(companyId, "ledger", accountNum) + optionalQuery({ from, to }, true)),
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
  getAll: (companyId: string) => apiFetch<FiscalYear[]>(companyPath(companyId, "fiscal-years")),
  create: (companyId: string, body: FiscalYearBody) =>
    apiFetch<FiscalYear>(companyPath(companyId, "fiscal-years"), send("POST", body)),
  close: (companyId: string, id: string) =>
    apiFetch<FiscalYear>(companyPath(companyId, "fiscal-years", id, "close"), send("POST")),
};
