// Small record factories for the frame's tests.
import type { AuthPayload, Company, CompanyAccess, User } from "../../src/bridge";

export const user = (id = "u1"): User => ({ id, email: `${id}@example.dz`, username: id, created_at: null });

export const company = (id: string, role: string | null = null, permissions: string[] = []): Company => ({
  id,
  name: `Company ${id}`,
  role,
  permissions,
});

export const access = (company_id: string, role: string, permissions: string[] = []): CompanyAccess => ({
  company_id,
  role,
  permissions,
});

export const payload = (companies: Company[], accessList: CompanyAccess[] = [], who = user("server")): AuthPayload => ({
  user: who,
  companies,
  access: accessList,
});
