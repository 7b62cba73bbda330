// A 401 from the server means the session is gone. The window says so once, however many
// requests fail at the same time, until a new session is handed over ("main:refresh").
import { appStore, atom } from "../state/jotai";

export const sessionExpiredAtom = atom(false);

export function reportSessionExpired(): void {
  if (!appStore.get(sessionExpiredAtom)) appStore.set(sessionExpiredAtom, true);
}

export function clearSessionExpired(): void {
  appStore.set(sessionExpiredAtom, false);
}
