// The document's read link: the server's current one, else a new one.
import type { DmsApi } from "../api/dmsApi";

export interface ShareLinkView {
  url: string;
  expires_at: string;
}

function asLink(value: unknown): ShareLinkView | null {
  if (typeof value !== "object" || value === null) return null;
  const { url, expires_at } = value as Record<string, unknown>;
  return typeof url === "string" && /^https?:\/\//.test(url) ? { url, expires_at: typeof expires_at === "string" ? expires_at : "" } : null;
}

export async function readShareLink(id: string, api: Pick<DmsApi, "listShareLinks" | "createShareLink">): Promise<ShareLinkView> {
  const listed = await api.listShareLinks(id);
  const existing = Array.isArray(listed) ? listed.map(asLink).find(Boolean) : null;
  if (existing) return existing;
  const made = asLink(await api.createShareLink(id, {}));
  if (!made) throw new Error("No link in the answer");
  return made;
}

/** "Lien valable n jours" from the expiry, counted in whole days from now. */
export function linkValidity(expiresAt: string, now = Date.now()): string {
  const days = Math.ceil((Date.parse(expiresAt) - now) / 86_400_000);
  if (!Number.isFinite(days)) return "Lien valable";
  if (days <= 0) return "Lien expiré";
  return `Lien valable ${days} jour${days > 1 ? "s" : ""}`;
}
