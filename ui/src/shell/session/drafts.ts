// What the user typed into a form, kept across an expired session. Mounted forms publish what they
// hold; a form's draft goes with it when it closes, unless the session has expired meanwhile. Then
// every draft is held until the next session: signed in again as the same user to the same
// company, the page rebuilt for that session takes its drafts back; any other session, or a
// sign-out, drops them. Drafts live in this module's memory only and are never written anywhere.
import { useCallback, useEffect, useState } from "react";
import { appStore, useAtomValue } from "../state/jotai";
import { currentCompanyIdAtom, userAtom } from "./sessionAtoms";

interface Draft {
  /** The mounted form the draft belongs to. */
  owner: object;
  value: unknown;
  /** Held for the next session rather than closed with its form. */
  held: boolean;
}

interface Holder {
  companyId: string | null;
  userId: string | null;
}

const drafts = new Map<string, Draft>();
/** Whose drafts wait for a new session, from the expiry until that session is loaded. */
let awaiting: Holder | null = null;
/** True from the new session's load until the rebuilt page has taken its drafts back. */
let restoring = false;

const holder = (): Holder => ({ companyId: appStore.get(currentCompanyIdAtom), userId: appStore.get(userAtom)?.id ?? null });

/** The session expired: what every form holds now, and all it is given until the next session, is held. */
export function holdDrafts(): void {
  if (awaiting) return;
  awaiting = holder();
  for (const draft of drafts.values()) draft.held = true;
}

/** A new session is loaded into the session cells: the held drafts go back to the same user and company only. */
export function settleDrafts(): void {
  if (!awaiting) return;
  const next = holder();
  const same = next.companyId === awaiting.companyId && next.userId === awaiting.userId;
  awaiting = null;
  if (same) restoring = true;
  else drafts.clear();
}

/** Drops every draft: signing out ends them. */
export function discardDrafts(): void {
  awaiting = null;
  restoring = false;
  drafts.clear();
}

function claim(key: string, owner: object): unknown {
  const draft = drafts.get(key);
  if (!draft?.held || !(restoring || awaiting)) return undefined;
  draft.owner = owner;
  draft.held = awaiting !== null;
  return draft.value;
}

/** The rebuilt page has taken what it shows; held drafts nothing took back are dropped. */
function endRestore(): void {
  if (!restoring) return;
  restoring = false;
  for (const [key, draft] of drafts) if (draft.held) drafts.delete(key);
}

function publish(key: string, owner: object, value: unknown): void {
  if (value === undefined) drafts.delete(key);
  else drafts.set(key, { owner, value, held: awaiting !== null });
}

function release(key: string, owner: object): void {
  const draft = drafts.get(key);
  if (draft?.owner === owner && !draft.held) drafts.delete(key);
}

export interface KeptDraft<T> {
  /** What this form held before the session expired, when it is being rebuilt for the same session holder. */
  restored: T | undefined;
  /** Publishes what the form holds now; undefined when it holds nothing worth keeping. */
  keep: (value: T | undefined) => void;
}

/** A form's draft, by the company, the page's path (the window's router follows the address) and the form's name. */
export function useKeptDraft<T>(name: string): KeptDraft<T> {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const key = JSON.stringify([companyId, window.location.pathname, name]);
  const [owner] = useState(() => ({}));
  const [restored] = useState(() => claim(key, owner) as T | undefined);
  useEffect(() => {
    endRestore();
    return () => release(key, owner);
  }, [key, owner]);
  const keep = useCallback((value: T | undefined) => publish(key, owner, value), [key, owner]);
  return { restored, keep };
}
