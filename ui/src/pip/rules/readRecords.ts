// Readers for values that come from outside the page (the event, the stored preferences): anything
// of the wrong shape is dropped instead of reaching the viewer.
import { defaultPipSettings, type PipAuth, type PipClient, type PipDeleted, type PipDoc, type PipPayload, type PipRenamed, type PipSettings } from "../records";

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown): string => (typeof value === "string" ? value : "");
const finite = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);

function readDoc(value: unknown): PipDoc | null {
  if (!isObject(value) || typeof value.id !== "string" || value.id === "") return null;
  const doc: PipDoc = {
    id: value.id,
    clientId: text(value.clientId),
    clientName: text(value.clientName),
    title: text(value.title),
    thumb: typeof value.thumb === "string" && value.thumb.startsWith("data:image/") ? value.thumb : null,
  };
  if (typeof value.mimeType === "string" && value.mimeType !== "") doc.mimeType = value.mimeType;
  return doc;
}

function readClient(value: unknown): PipClient | null {
  return isObject(value) && typeof value.id === "string" && typeof value.name === "string"
    ? { id: value.id, name: value.name }
    : null;
}

const present = <T,>(item: T | null): item is T => item !== null;

/** A payload with its well-formed documents (first of each id) and clients; null when not an object. */
export function readPipPayload(value: unknown): PipPayload | null {
  if (!isObject(value)) return null;
  const seen = new Set<string>();
  const docs = (Array.isArray(value.docs) ? value.docs : [])
    .map(readDoc)
    .filter(present)
    .filter((doc) => !seen.has(doc.id) && Boolean(seen.add(doc.id)));
  return {
    docs,
    currentId: text(value.currentId),
    token: text(value.token),
    companyId: text(value.companyId),
    baseUrl: text(value.baseUrl),
    clients: (Array.isArray(value.clients) ? value.clients : []).map(readClient).filter(present),
  };
}

/** A deletion notice with the document's id; null for anything else. */
export function readPipDeleted(value: unknown): PipDeleted | null {
  if (!isObject(value) || typeof value.id !== "string" || value.id === "") return null;
  return { id: value.id, companyId: text(value.companyId) };
}

export function readPipRenamed(value: unknown): PipRenamed | null {
  const doc = readPipDeleted(value);
  if (!doc || !isObject(value) || typeof value.title !== "string" || value.title === "") return null;
  return { ...doc, title: value.title };
}

export function readPipAuth(value: unknown): PipAuth | null {
  if (!isObject(value)) return null;
  return { token: text(value.token), companyId: text(value.companyId), baseUrl: text(value.baseUrl) };
}

/** Stored settings; a field of the wrong type keeps its default. */
export function readPipSettings(value: unknown): PipSettings | null {
  if (!isObject(value)) return null;
  const d = defaultPipSettings;
  return {
    sizeMode: value.sizeMode === "ratio" || value.sizeMode === "free" ? value.sizeMode : d.sizeMode,
    contentFit: value.contentFit === "fill" || value.contentFit === "letterbox" ? value.contentFit : d.contentFit,
    windowWidth: finite(value.windowWidth) && value.windowWidth > 0 ? value.windowWidth : d.windowWidth,
    windowHeight: finite(value.windowHeight) && value.windowHeight > 0 ? value.windowHeight : d.windowHeight,
    pinned: typeof value.pinned === "boolean" ? value.pinned : d.pinned,
  };
}
