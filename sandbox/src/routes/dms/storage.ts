import { requireMember } from "../../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../../context.js";
import type { Store } from "../../data/store.js";
import type { DocumentRecord, PlaceKind, StoragePlace } from "../../data/types.js";
import { documentCountOf } from "../../dms/documentCounts.js";
import { MAX_BODY_BYTES, asObject, parseJson } from "../../http/body.js";
import { badRequest, HttpError, notFound } from "../../http/errors.js";
import type { Router } from "../../http/router.js";

const KINDS: readonly PlaceKind[] = ["physical", "digital", "cloud"];
const view = ({ company_id: _company, ...place }: StoragePlace) => place;

// The list carries how many of the library's documents are filed in each place.
function placeViews(store: Store, companyId: string): (place: StoragePlace) => object {
  const documentCount = documentCountOf(store, companyId, (doc) => [doc.storage_place_id]);
  return (place) => ({ ...view(place), document_count: documentCount(place.id) });
}

function kindOf(value: unknown): PlaceKind {
  if (typeof value !== "string" || !(KINDS as readonly string[]).includes(value)) throw badRequest(`kind must be one of ${KINDS.join(", ")}`);
  return value as PlaceKind;
}

// Names may be empty: the places tree saves a node before the user has named it.
function textOf(body: Record<string, unknown>, key: string): string | null {
  const value = body[key];
  if (value === undefined || value === null) return null;
  if (typeof value !== "string") throw badRequest(`${key} must be a string`);
  return value.trim();
}

function ownPlace(ctx: Ctx, companyId: string, id: string): StoragePlace {
  const place = ctx.app.store.storagePlaces.find((p) => p.id === id && p.company_id === companyId);
  if (!place) throw notFound("Storage place not found");
  return place;
}

const list: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  return json(store.storagePlaces.filter((p) => p.company_id === companyId).map(placeViews(store, companyId)));
};

const create: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const { store } = ctx.app;
  const parentId = body.parent_id === undefined || body.parent_id === null || body.parent_id === "" ? null : String(body.parent_id);
  if (parentId) ownPlace(ctx, companyId, parentId);
  const place: StoragePlace = {
    id: store.newId(),
    company_id: companyId,
    parent_id: parentId,
    name: textOf(body, "name") ?? "",
    kind: body.kind === undefined ? "physical" : kindOf(body.kind),
    location_detail: textOf(body, "location_detail"),
    icon: textOf(body, "icon"),
    color: textOf(body, "color"),
  };
  store.storagePlaces.push(place);
  return json(view(place), 201);
};

// Only the members sent change: a save without `kind` keeps a digital or cloud place what it is.
const update: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const place = ownPlace(ctx, companyId, ctx.params.id ?? "");
  const body = asObject(parseJson(ctx.raw));
  if ("name" in body) place.name = textOf(body, "name") ?? "";
  if ("kind" in body) place.kind = kindOf(body.kind);
  for (const key of ["location_detail", "icon", "color"] as const) if (key in body) place[key] = textOf(body, key);
  return json(view(place));
};

const remove: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const place = ownPlace(ctx, companyId, ctx.params.id ?? "");
  if (store.storagePlaces.some((p) => p.parent_id === place.id)) throw new HttpError(409, "Storage place has children");
  store.storagePlaces = store.storagePlaces.filter((p) => p !== place);
  for (const doc of store.documents) if (doc.storage_place_id === place.id) doc.storage_place_id = null;
  return noContent();
};

interface Bucket {
  label: string;
  bytes: number;
  count: number;
  /** The place's id on a storage-place row; null for the unassigned documents. */
  id?: string | null;
}

// Documents counted under the key their group gives; the row takes the group's label (and id).
function buckets(docs: DocumentRecord[], groupOf: (doc: DocumentRecord) => { key: string; label: string; id?: string | null }): Bucket[] {
  const byKey = new Map<string, Bucket>();
  for (const doc of docs) {
    const { key, ...fields } = groupOf(doc);
    const bucket = byKey.get(key) ?? { ...fields, bytes: 0, count: 0 };
    bucket.bytes += doc.size_bytes;
    bucket.count += 1;
    byKey.set(key, bucket);
  }
  return [...byKey.values()];
}

const byLabel = (labelOf: (doc: DocumentRecord) => string) => (doc: DocumentRecord) => ({ key: labelOf(doc), label: labelOf(doc) });

// Places count by id: two places named alike stay two rows, and an unnamed one is not "Unassigned".
function byPlace(store: Store): (doc: DocumentRecord) => { key: string; label: string; id: string | null } {
  return (doc) => {
    const place = store.storagePlaces.find((p) => p.id === doc.storage_place_id);
    return place ? { key: place.id, id: place.id, label: place.name || "Untitled" } : { key: "", id: null, label: "Unassigned" };
  };
}

// Figures of the documents not in the trash, and the largest upload request the server takes.
const stats: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const docs = store.documents.filter((d) => d.company_id === companyId && d.deleted_at === null);
  return json({
    total_bytes: docs.reduce((sum, d) => sum + d.size_bytes, 0),
    document_count: docs.length,
    by_type: buckets(docs, byLabel((d) => d.doc_type)).sort((a, b) => b.bytes - a.bytes),
    by_month: buckets(docs, byLabel((d) => d.created_at.slice(0, 7))).sort((a, b) => b.label.localeCompare(a.label)),
    by_storage_place: buckets(docs, byPlace(store)).sort((a, b) => b.bytes - a.bytes),
    max_upload_bytes: MAX_BODY_BYTES,
  });
};

export function storageRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/storage/stats`, stats)
    .add("GET", `${base}/storage-places`, list)
    .add("POST", `${base}/storage-places`, create)
    .add("PATCH", `${base}/storage-places/:id`, update)
    .add("DELETE", `${base}/storage-places/:id`, remove);
}
