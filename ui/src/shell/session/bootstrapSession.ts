// Loads the session from the host into the session cells. Never fails: a command that fails
// counts as a missing value and leaves its cell as it was.
import { invoke } from "../../bridge";
import { getCompanies, getCurrentCompanyId, getUser, getUserAccess } from "../auth";
import { atom } from "../state/jotai";
import { settleDrafts } from "./drafts";
import { accessAtom, companiesAtom, currentCompanyAtom, currentCompanyIdAtom, sessionLoadsAtom, userAtom } from "./sessionAtoms";
import { mergeAuthPayload, needsAuthBootstrap, sessionUpdate, type StoredSession } from "./sessionRules";

const orNull = <T>(promise: Promise<T | null>): Promise<T | null> => promise.catch(() => null);

async function loadSession(): Promise<StoredSession> {
  const [user, companies, currentCompanyId, access] = await Promise.all([
    orNull(getUser()),
    orNull(getCompanies()),
    orNull(getCurrentCompanyId()),
    orNull(getUserAccess()),
  ]);
  const stored: StoredSession = { user, companies, currentCompanyId, access };
  if (!needsAuthBootstrap(stored)) return stored;
  // Silent on purpose: the login window reports session failures, the frame only fills in.
  const payload = await invoke("bootstrap_auth").catch(() => null);
  return mergeAuthPayload(stored, payload);
}

export const bootstrapSessionAtom = atom(null, async (_get, set) => {
  const update = sessionUpdate(await loadSession());
  if (update.user) set(userAtom, update.user);
  if (update.companies) set(companiesAtom, update.companies);
  if (update.currentCompanyId !== undefined) {
    set(currentCompanyIdAtom, update.currentCompanyId);
    set(currentCompanyAtom, update.currentCompany ?? null);
  }
  if (update.access) set(accessAtom, update.access);
  // Before the page is rebuilt for this session, which takes its held drafts back.
  settleDrafts();
  set(sessionLoadsAtom, (count) => count + 1);
});
