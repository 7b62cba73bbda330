import type { Store } from "../data/store.js";
import type { Tag } from "../data/types.js";
import { asObject } from "../http/body.js";
import { badRequest } from "../http/errors.js";

export function tagIdsOf(value: unknown, companyId: string, tags: Tag[]): string[] {
  if (!Array.isArray(value) || !value.every((v) => typeof v === "string" || typeof v === "number")) {
    throw badRequest("tag_ids must be a JSON list of tag ids");
  }
  const ids = [...new Set(value.map(String))];
  const unknown = ids.filter((id) => !tags.some((t) => t.id === id && t.company_id === companyId));
  if (unknown.length) throw badRequest(`Unknown tag ids: ${unknown.join(", ")}`);
  return ids;
}

export function tagIdsField(text: string | undefined, companyId: string, tags: Tag[]): string[] {
  if (text === undefined || text.trim() === "") return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    throw badRequest("tag_ids must be a JSON list of tag ids");
  }
  return tagIdsOf(value, companyId, tags);
}

export function customFieldsField(text: string | undefined): Record<string, unknown> {
  if (text === undefined || text.trim() === "") return {};
  try {
    return asObject(JSON.parse(text));
  } catch {
    throw badRequest("custom_fields must be a JSON object");
  }
}

export function checkClient(store: Store, companyId: string, clientId: string | null): void {
  if (clientId && !store.clients.some((c) => c.id === clientId && c.company_id === companyId)) {
    throw badRequest(`Unknown client id: ${clientId}`);
  }
}

export function checkPlace(store: Store, companyId: string, placeId: string | null): void {
  if (placeId && !store.storagePlaces.some((p) => p.id === placeId && p.company_id === companyId)) {
    throw badRequest(`Unknown storage place id: ${placeId}`);
  }
}

/** A small picture given as a data address, or nothing: other addresses are refused. */
export function thumbField(value: unknown): string | null {
  if (value === undefined || value === null || value === "") return null;
  if (typeof value !== "string" || !value.startsWith("data:image/")) throw badRequest("thumb_b64 must be a data:image/ address");
  return value;
}
