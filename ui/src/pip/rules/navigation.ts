// The viewer's list: the client and kind filters, the shown document and previous/next.
import type { PipClient, PipDoc } from "../records";
import { pipDocKind, type PipKind } from "./kinds";

export interface PipFilter {
  /** "" for every client. */
  clientName: string;
  /** Empty for every kind. */
  kinds: readonly PipKind[];
}

function hasKind(doc: PipDoc, kinds: readonly PipKind[]): boolean {
  if (kinds.length === 0) return true;
  const kind = pipDocKind(doc.mimeType, doc.title);
  return kind !== null && kinds.includes(kind);
}

export function filterPipDocs(docs: readonly PipDoc[], filter: PipFilter): PipDoc[] {
  return docs.filter((doc) => (filter.clientName === "" || doc.clientName === filter.clientName) && hasKind(doc, filter.kinds));
}

export function shownPipDoc(filtered: readonly PipDoc[], currentId: string): PipDoc | null {
  return filtered.find((doc) => doc.id === currentId) ?? filtered[0] ?? null;
}

/** The id to make current after previous (-1) or next (+1); null when there is nothing to step to. */
export function stepPipDoc(filtered: readonly PipDoc[], currentId: string, step: -1 | 1): string | null {
  if (filtered.length === 0) return null;
  const at = Math.max(0, filtered.findIndex((doc) => doc.id === currentId));
  const next = (at + step + filtered.length) % filtered.length;
  return filtered[next].id;
}

/** The names the client menu offers: the handed client list, else the documents' own names. */
export function pipClientNames(clients: readonly PipClient[], docs: readonly PipDoc[]): string[] {
  if (clients.length > 0) return clients.map((client) => client.name);
  return [...new Set(docs.map((doc) => doc.clientName).filter((name) => name !== ""))];
}

/** Choosing a client makes its first document current; a client without documents keeps the id. */
export function currentAfterClientChoice(docs: readonly PipDoc[], clientName: string, currentId: string): string {
  return docs.find((doc) => doc.clientName === clientName)?.id ?? currentId;
}

/** The title slot of the bar. */
export function barTitle(docs: readonly PipDoc[], shown: PipDoc | null): string {
  if (shown) return shown.title;
  return docs.length === 0 ? "No documents" : "No results";
}
