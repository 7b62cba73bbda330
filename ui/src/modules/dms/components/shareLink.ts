// The document's public read links: the server's list, one made only when the user asks, each
// one revoked on its own. An answer that names no link of ours is unreadable, never an empty list.
import type { DmsApi } from "../api/dmsApi";
import { isId, isString, readAnswer, readList, record } from "../../../kit/answerShape";

export interface ShareLinkView {
  id: string;
  url: string;
  expires_at: string;
}

type ServerLink = { id: string | number; url: string; expires_at?: unknown };

// Only addresses on the web are shown as a link to copy.
const isLinkUrl = (value: unknown): value is string => isString(value) && /^https?:\/\//.test(value);
const serverLink = record<ServerLink>({ id: isId, url: isLinkUrl });

const linkView = ({ id, url, expires_at }: ServerLink): ShareLinkView => ({ id: String(id), url, expires_at: isString(expires_at) ? expires_at : "" });

export async function readShareLinks(id: string, api: Pick<DmsApi, "listShareLinks">, signal?: AbortSignal): Promise<ShareLinkView[]> {
  return readList(await api.listShareLinks(id, signal), serverLink, "share links").map(linkView);
}

export async function makeShareLink(id: string, api: Pick<DmsApi, "createShareLink">): Promise<ShareLinkView> {
  return linkView(readAnswer(await api.createShareLink(id, {}), serverLink, "share link"));
}

/** "Lien valable n jours" from the expiry, counted in whole days from now. */
export function linkValidity(expiresAt: string, now = Date.now()): string {
  const days = Math.ceil((Date.parse(expiresAt) - now) / 86_400_000);
  if (!Number.isFinite(days)) return "Lien valable";
  if (days <= 0) return "Lien expiré";
  return `Lien valable ${days} jour${days > 1 ? "s" : ""}`;
}
