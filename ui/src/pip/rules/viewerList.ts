// The viewer page's list state and how a payload or a sign-out changes it.
import type { PipAuth, PipClient, PipDoc, PipPayload } from "../records";
import type { PipKind } from "./kinds";
import { filterPipDocs, shownPipDoc } from "./navigation";

export interface PipListState {
  docs: PipDoc[];
  currentId: string;
  /** "" for every client. */
  clientName: string;
  kinds: PipKind[];
  companyId: string;
  clients: PipClient[];
}

export const emptyPipList = (): PipListState => ({ docs: [], currentId: "", clientName: "", kinds: [], companyId: "", clients: [] });

export interface AppliedPayload {
  state: PipListState;
  /** What to keep under "pip_auth", or null when the payload carries no session. The token is never kept. */
  auth: PipAuth | null;
}

/** A payload with an empty list changes nothing. */
export function applyPipPayload(state: PipListState, payload: PipPayload): AppliedPayload | null {
  if (payload.docs.length === 0) return null;
  const currentId = payload.docs.some((doc) => doc.id === payload.currentId) ? payload.currentId : payload.docs[0].id;
  const current = payload.docs.find((doc) => doc.id === currentId);
  const hasSession = payload.token !== "";
  return {
    state: {
      ...state,
      docs: payload.docs,
      currentId,
      clientName: current?.clientName ?? "",
      companyId: hasSession ? payload.companyId : state.companyId,
      clients: payload.clients.length > 0 ? payload.clients : state.clients,
    },
    auth: hasSession ? { token: "", companyId: payload.companyId, baseUrl: payload.baseUrl } : null,
  };
}

/**
 * The list without a document the server no longer has. When it was the one shown, the one after it
 * in the filtered list shows (the first after the last); with none left, none does.
 */
export function dropPipDoc(state: PipListState, id: string): PipListState {
  if (!state.docs.some((doc) => doc.id === id)) return state;
  const filtered = filterPipDocs(state.docs, { clientName: state.clientName, kinds: state.kinds });
  const shown = shownPipDoc(filtered, state.currentId);
  const docs = state.docs.filter((doc) => doc.id !== id);
  if (shown?.id !== id) return { ...state, docs, currentId: state.currentId === id ? (shown?.id ?? "") : state.currentId };
  const at = filtered.findIndex((doc) => doc.id === id);
  const rest = filtered.filter((doc) => doc.id !== id);
  return { ...state, docs, currentId: rest.length === 0 ? "" : rest[at % rest.length]!.id };
}

/** The list with a document's new title, as the main window stored it. */
export function renamePipDoc(state: PipListState, id: string, title: string): PipListState {
  if (!state.docs.some((doc) => doc.id === id && doc.title !== title)) return state;
  return { ...state, docs: state.docs.map((doc) => (doc.id === id ? { ...doc, title } : doc)) };
}

/** The company the page starts with: the one it kept from a live list, else the stored list's own
 * (a page loaded again before the live list reached it has kept none). */
export function startCompanyId(kept: PipAuth | null, stored: PipPayload | null): string {
  return kept?.companyId || stored?.companyId || "";
}

/** After a sign-out or a company switch: nothing of the session stays; the kind filter does. */
export function clearPipSession(state: PipListState): PipListState {
  return { ...emptyPipList(), kinds: state.kinds };
}

export function toggleKind(kinds: readonly PipKind[], kind: PipKind): PipKind[] {
  return kinds.includes(kind) ? kinds.filter((k) => k !== kind) : [...kinds, kind];
}
