// The signed-in session as the main window knows it; written by the session bootstrap only.
import type { Company, CompanyAccess, User } from "../../bridge";
import { atom } from "../state/jotai";

export const userAtom = atom<User | null>(null);
export const companiesAtom = atom<Company[]>([]);
export const currentCompanyIdAtom = atom<string | null>(null);
/** Set with the id by the bootstrap, from the companies it loaded. */
export const currentCompanyAtom = atom<Company | null>(null);
export const accessAtom = atom<CompanyAccess[]>([]);
/**
 * How many session loads have been written: none yet means pages would not know the company; each
 * later one ("main:refresh") follows a reset of the modules' state, so the page is built afresh.
 */
export const sessionLoadsAtom = atom(0);

const NO_COMPANY_ROLE = "—";
const DEFAULT_ROLE = "viewer";

const currentAccessAtom = atom((get) => {
  const id = get(currentCompanyIdAtom);
  if (id === null) return null;
  return get(accessAtom).find((entry) => entry.company_id === id) ?? null;
});

export const currentRoleAtom = atom((get) => {
  if (get(currentCompanyIdAtom) === null) return NO_COMPANY_ROLE;
  return get(currentAccessAtom)?.role || DEFAULT_ROLE;
});

export const currentPermissionsAtom = atom((get) => get(currentAccessAtom)?.permissions ?? []);
