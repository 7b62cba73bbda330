// The signed-in session as the main window knows it; written by the session bootstrap only.
import type { Company, CompanyAccess, User } from "../../bridge";
import { atom } from "../state/jotai";

export const userAtom = atom<User | null>(null);
export const companiesAtom = atom<Company[]>([]);
export const currentCompanyIdAtom = atom<string | null>(null);
export const accessAtom = atom<CompanyAccess[]>([]);

export const currentCompanyAtom = atom<Company | null>((get) => {
  const id = get(currentCompanyIdAtom);
  return get(companiesAtom).find((company) => company.id === id) ?? null;
});
