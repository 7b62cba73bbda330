// Packs the library's documents and the session's access data into the viewer's payload.
import type { DmsClient, DmsDocument } from "../state/types";
import type { PipClient, PipDoc, PipPayload } from "../../../pip/records";

export interface PipSources {
  documents: readonly DmsDocument[];
  /** The company's own correspondents: the viewer names no others. */
  clients: readonly DmsClient[];
  companyId: string | null;
  baseUrl: string;
  getToken: () => Promise<string | null>;
}

const imageText = (value: unknown): string | null =>
  typeof value === "string" && value.startsWith("data:image/") ? value : null;

function thumbOf(doc: DmsDocument): string | null {
  return imageText(doc.thumb_b64) ?? imageText(doc.thumbs?.blur);
}

export function toPipDoc(doc: DmsDocument, clients: readonly PipClient[]): PipDoc {
  const clientId = doc.client ?? "";
  const pip: PipDoc = {
    id: doc.id,
    clientId,
    clientName: clients.find((client) => client.id === clientId)?.name ?? clientId,
    title: doc.title,
    thumb: thumbOf(doc),
  };
  if (doc.mimeType) pip.mimeType = doc.mimeType;
  return pip;
}

export async function buildPipPayload(sources: PipSources, given: DmsDocument | null): Promise<PipPayload> {
  const list = sources.documents.length > 0 ? sources.documents : given ? [given] : [];
  const seen = new Set<string>();
  const unique = list.filter((doc) => !seen.has(doc.id) && Boolean(seen.add(doc.id)));
  const clients = sources.clients.map((client) => ({ id: client.id, name: client.name }));
  const token = await sources.getToken().catch(() => null);
  return {
    docs: unique.map((doc) => toPipDoc(doc, clients)),
    currentId: given?.id ?? "",
    token: token ?? "",
    companyId: sources.companyId ?? "",
    baseUrl: sources.baseUrl,
    clients,
  };
}

/** What is kept in the host's store: never the token. */
export const storedPayload = (payload: PipPayload): PipPayload => ({ ...payload, token: "" });
