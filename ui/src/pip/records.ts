// The viewer window's records: what the main window hands it and what it keeps in the host's UI
// preferences of the pseudo company "__pip__".

export interface PipDoc {
  id: string;
  clientId: string;
  clientName: string;
  /** Also the file name, for its extension. */
  title: string;
  mimeType?: string;
  /** A small preview as a data text, or null. */
  thumb: string | null;
}

export interface PipClient {
  id: string;
  name: string;
}

export interface PipPayload {
  docs: PipDoc[];
  currentId: string;
  token: string;
  companyId: string;
  baseUrl: string;
  clients: PipClient[];
}

export interface PipAuth {
  token: string;
  companyId: string;
  baseUrl: string;
}

export type PipSizeMode = "free" | "ratio";
export type PipContentFit = "fill" | "letterbox";

export interface PipSettings {
  sizeMode: PipSizeMode;
  contentFit: PipContentFit;
  /** Logical pixels. */
  windowWidth: number;
  windowHeight: number;
  /** Always on top. */
  pinned: boolean;
}

export const defaultPipSettings: PipSettings = {
  sizeMode: "free",
  contentFit: "letterbox",
  windowWidth: 480,
  windowHeight: 270,
  pinned: true,
};

export const PIP_CORNER_MARGIN = 16;

/** The preference company the viewer's values live under. */
export const PIP_PREFS_COMPANY = "__pip__";

export const PIP_PREF_KEYS = {
  settings: "settings",
  docs: "pip_docs",
  auth: "pip_auth",
} as const;

export const PIP_LOAD_EVENT = "pip:load";
/** Broadcast by the main window once the server deleted a document: {id, companyId}. */
export const PIP_DELETED_EVENT = "dms:document-deleted";

export interface PipDeleted {
  id: string;
  companyId: string;
}
/** Broadcast by the main window once the server stored a document's new title: {id, companyId, title}. */
export const PIP_RENAMED_EVENT = "dms:document-renamed";

export interface PipRenamed extends PipDeleted {
  title: string;
}
export const PIP_EXPAND_EVENT = "pip-expand";
