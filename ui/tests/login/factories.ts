import type { AuthPayload, Company } from "../../src/bridge";

export function company(id: string, name = `Company ${id}`): Company {
  return { id, name, permissions: [] };
}

export function payload(companies: Company[] = [company("c1", "Sarl Atlas")]): AuthPayload {
  return {
    user: { id: "u1", email: "amina@atlas.dz", username: "amina" },
    companies,
    access: [],
  };
}
