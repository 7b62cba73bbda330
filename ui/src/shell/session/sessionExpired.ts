// A 401 from the server means the session is gone. The window says so once, however many
// requests fail at the same time, until a new session is handed over ("main:refresh").
import { appStore, atom } from "../state/jotai";
import { holdDrafts } from "./drafts";

export const sessionExpiredAtom = atom(false);

export function reportSessionExpired(): void {
  if (appStore.get(sessionExpiredAtom)) return;
  // What the forms hold waits for the new session, which rebuilds the page.
  holdDrafts();
  appStore.set(sessionExpiredAtom, true);
}

export function clearSessionExpired(): void {
  appStore.set(sessionExpiredAtom, false);
}
