// Pure rules of the session bootstrap: what the host's answers make of the session cells.
import type { AuthPayload, Company, CompanyAccess, User } from "../../bridge";

export interface StoredSession {
  user: User | null;
  companies: Company[] | null;
  currentCompanyId: string | null;
  access: CompanyAccess[] | null;
}

/** The cells to write; an absent field leaves its cell as it was. */
export interface SessionUpdate {
  user?: User;
  companies?: Company[];
  currentCompanyId?: string;
  currentCompany?: Company | null;
  access?: CompanyAccess[];
}

export function needsAuthBootstrap(stored: StoredSession): boolean {
  return !stored.companies?.length || !stored.access?.length;
}

/** Lays the server's session check over what the host had stored. */
export function mergeAuthPayload(stored: StoredSession, payload: AuthPayload | null): StoredSession {
  if (!payload) return stored;
  return {
    ...stored,
    user: payload.user,
    companies: payload.companies,
    access: payload.access?.length ? payload.access : stored.access,
  };
}

/** One entry per company that carries a role, in list order. */
export function accessFromCompanies(companies: Company[]): CompanyAccess[] {
  return companies
    .filter((company) => typeof company.role === "string" && company.role !== "")
    .map((company) => ({ company_id: company.id, role: company.role as string, permissions: company.permissions ?? [] }));
}

export function sessionUpdate(session: StoredSession): SessionUpdate {
  const update: SessionUpdate = {};
  if (session.user) update.user = session.user;
  if (session.companies) update.companies = session.companies;
  if (session.currentCompanyId) {
    update.currentCompanyId = session.currentCompanyId;
    update.currentCompany = session.companies?.find((company) => company.id === session.currentCompanyId) ?? null;
  }
  if (session.access?.length) update.access = session.access;
  else if (session.companies?.length) {
    const derived = accessFromCompanies(session.companies);
    if (derived.length) update.access = derived;
  }
  return update;
}
