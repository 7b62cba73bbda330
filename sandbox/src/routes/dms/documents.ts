import { requireMember } from "../../auth/guard.js";
import type { Store } from "../../data/store.js";
import { json, noContent, type Ctx, type Handler, type Reply } from "../../context.js";
import { PREVIEW_SIZES, type DocumentRecord, type PreviewSize } from "../../data/types.js";
import { recordAudit } from "../../dms/audit.js";
import { checkClient, checkPlace, customFieldsField, tagIdsField, tagIdsOf, thumbField } from "../../dms/documentForm.js";
import { matchesQuery, page, readDocumentQuery, type DocumentQuery, type FilterableDocument } from "../../dms/documentFilter.js";
import { fileKind } from "../../dms/fileKind.js";
import { findDocument } from "../../dms/documentLookup.js";
import { clientName, fullView, listView, tagsOf } from "../../dms/documentViews.js";
import { safeFileName } from "../../dms/fileNames.js";
import { asObject, parseJson } from "../../http/body.js";
import { badRequest, notFound } from "../../http/errors.js";
import { parseMultipart } from "../../http/multipart.js";
import type { Router } from "../../http/router.js";
import { UNTRUSTED_CONTENT, attachment } from "../fileHeaders.js";

const refOf = (doc: DocumentRecord) => (typeof doc.custom_fields.ref === "string" ? doc.custom_fields.ref : "");

function listQuery(params: URLSearchParams): DocumentQuery {
  const query = readDocumentQuery(params);
  if (typeof query === "string") throw badRequest(query);
  return query;
}

/** Every document the list's filters match, newest first, before it is cut into pages. */
export function matchingDocuments(ctx: Ctx, companyId: string, params: URLSearchParams): DocumentRecord[] {
  const query = listQuery(params);
  const { store } = ctx.app;
  const now = Date.now();
  return store.documents
    .filter((d) => d.company_id === companyId && d.deleted_at === null)
    .filter((d) => matchesQuery(filterable(store, d), query, now))
    .sort((a, b) => b.created_at.localeCompare(a.created_at));
}

export function documentRows(ctx: Ctx, companyId: string, params: URLSearchParams): DocumentRecord[] {
  return page(matchingDocuments(ctx, companyId, params), listQuery(params));
}

function filterable(store: Store, doc: DocumentRecord): FilterableDocument {
  return {
    ...doc,
    client_name: clientName(store, doc),
    ref: refOf(doc),
    tag_names: tagsOf(store, doc).map((tag) => tag.name),
    extension: fileKind(doc.title, doc.mime_type),
  };
}

/** The kinds of the documents the list holds, for the library's Types filter. */
export function documentKinds(ctx: Ctx, companyId: string): string[] {
  const rows = documentRows(ctx, companyId, new URLSearchParams());
  return [...new Set(rows.map((d) => fileKind(d.title, d.mime_type)))].sort();
}

const listDocuments: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(documentRows(ctx, companyId, ctx.url.searchParams).map((d) => listView(ctx.app.store, d)));
};

const uploadDocument: Handler = async (ctx) => {
  const access = requireMember(ctx);
  const form = await parseMultipart(ctx.raw, ctx.req.headers["content-type"]);
  if (ctx.log?.body.kind === "multipart") ctx.log.body.fields = form.names;
  const { store } = ctx.app;
  const title = (form.fields.get("title") ?? "").trim();
  const docType = (form.fields.get("doc_type") ?? "").trim();
  const file = form.files.find((f) => f.field === "file");
  if (!title) throw badRequest("title is required");
  if (!docType) throw badRequest("doc_type is required");
  if (!file) throw badRequest("file is required");
  const clientId = (form.fields.get("client_id") ?? "").trim() || null;
  checkClient(store, access.companyId, clientId);
  const placeId = (form.fields.get("storage_place_id") ?? "").trim() || null;
  checkPlace(store, access.companyId, placeId);
  const tagIds = tagIdsField(form.fields.get("tag_ids"), access.companyId, store.tags);
  const customFields = customFieldsField(form.fields.get("custom_fields"));
  const thumb = thumbField(form.fields.get("thumb_b64"));
  const id = store.newId();
  const fileName = safeFileName(file.fileName || title);
  const folder = `companies/${access.companyId}/documents/${id}`;
  const previewKeys: Partial<Record<PreviewSize, string>> = {};
  for (const size of PREVIEW_SIZES) {
    const preview = form.files.find((f) => f.field === `preview_${size}`);
    if (!preview) continue;
    previewKeys[size] = `${folder}/previews/${size}.jpg`;
    store.files.set(previewKeys[size], preview.data);
  }
  const doc: DocumentRecord = {
    id,
    company_id: access.companyId,
    title,
    doc_type: docType,
    client_id: clientId,
    tag_ids: tagIds,
    mime_type: file.mimeType || "application/octet-stream",
    size_bytes: file.data.length,
    file_key: `${folder}/${fileName}`,
    file_name: fileName,
    custom_fields: customFields,
    uploaded_by: access.user.id,
    created_at: new Date().toISOString(),
    deleted_at: null,
    archived_at: null,
    storage_place_id: placeId,
    thumb_b64: thumb,
    preview_keys: previewKeys,
    texts: [],
    notes: [],
    access: [],
    versions: [],
  };
  store.files.set(doc.file_key, file.data);
  store.documents.push(doc);
  recordAudit(store, access, "upload", id);
  return json(listView(store, doc), 201);
};

const getDocument: Handler = (ctx) => {
  const access = requireMember(ctx);
  return json(fullView(ctx.app.store, findDocument(ctx, access)));
};

// Only the members given change; custom_fields replaces the whole object.
const updateDocument: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const body = asObject(parseJson(ctx.raw));
  const { store } = ctx.app;
  const next = { ...doc };
  if ("title" in body) {
    if (typeof body.title !== "string" || body.title.trim() === "") throw badRequest("title must not be blank");
    next.title = body.title.trim();
  }
  if ("doc_type" in body) {
    if (typeof body.doc_type !== "string" || body.doc_type.trim() === "") throw badRequest("doc_type must not be blank");
    next.doc_type = body.doc_type.trim();
  }
  if ("client_id" in body) {
    if (body.client_id !== null && typeof body.client_id !== "string") throw badRequest("client_id must be a string or null");
    next.client_id = body.client_id || null;
    checkClient(store, access.companyId, next.client_id);
  }
  if ("tag_ids" in body) next.tag_ids = tagIdsOf(body.tag_ids, access.companyId, store.tags);
  if ("custom_fields" in body) next.custom_fields = asObject(body.custom_fields);
  if ("thumb_b64" in body) next.thumb_b64 = thumbField(body.thumb_b64);
  if ("storage_place_id" in body) {
    if (body.storage_place_id !== null && typeof body.storage_place_id !== "string") throw badRequest("storage_place_id must be a string or null");
    next.storage_place_id = body.storage_place_id || null;
    checkPlace(store, access.companyId, next.storage_place_id);
  }
  Object.assign(doc, next);
  recordAudit(store, access, "update", doc.id);
  return json(fullView(store, doc));
};

// {note}: a note by the signed-in member, answered as the full record lists it.
const addNote: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const body = asObject(parseJson(ctx.raw));
  if (typeof body.note !== "string" || body.note.trim() === "") throw badRequest("note must not be blank");
  const note = { id: ctx.app.store.newId(), note: body.note.trim(), user_id: access.user.id, created_at: new Date().toISOString() };
  doc.notes.push(note);
  recordAudit(ctx.app.store, access, "note", doc.id);
  return json({ ...note }, 201);
};

const deleteDocument: Handler = (ctx) => {
  const access = requireMember(ctx);
  findDocument(ctx, access).deleted_at = new Date().toISOString();
  recordAudit(ctx.app.store, access, "delete", ctx.params.id);
  return noContent();
};

const downloadDocument: Handler = (ctx) => {
  const doc = findDocument(ctx, requireMember(ctx));
  const grant = ctx.app.downloads.grant(doc.file_key, doc.file_name, doc.mime_type);
  return json({ url: `${ctx.app.origin()}/files/${grant}` });
};

function largestPreview(doc: DocumentRecord): PreviewSize | null {
  return [...PREVIEW_SIZES].reverse().find((size) => doc.preview_keys[size]) ?? null;
}

const previewInfo: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const size = largestPreview(doc);
  const path = `/api/v1/companies/${encodeURIComponent(access.companyId)}/dms/documents/${encodeURIComponent(doc.id)}/raw?size=${size}`;
  return json({ preview_url: size ? `${ctx.app.origin()}${path}` : null });
};

const documentText: Handler = (ctx) => {
  const doc = findDocument(ctx, requireMember(ctx));
  return json(doc.texts.map((ocr_text) => ({ ocr_text })));
};

function servedType(mimeType: string): string {
  return mimeType.startsWith("text/") && !mimeType.includes("charset") ? `${mimeType}; charset=utf-8` : mimeType;
}

function fileReply(bytes: Buffer | undefined, mimeType: string, fileName: string): Reply {
  if (!bytes) throw notFound("Document file is missing");
  return {
    status: 200,
    bytes,
    contentType: servedType(mimeType),
    headers: { "Content-Disposition": attachment(fileName, "inline"), ...UNTRUSTED_CONTENT },
  };
}

// A sized request answers that stored preview; an image without one answers its original.
const rawDocument: Handler = (ctx) => {
  const doc = findDocument(ctx, requireMember(ctx));
  const size = ctx.url.searchParams.get("size") || "full";
  const { files } = ctx.app.store;
  if (size === "full") return fileReply(files.get(doc.file_key), doc.mime_type, doc.file_name);
  if (!(PREVIEW_SIZES as readonly string[]).includes(size)) throw badRequest("size must be one of full, sm, md, lg, xl");
  const key = doc.preview_keys[size as PreviewSize];
  if (key) return fileReply(files.get(key), files.get(key)?.subarray(0, 4).toString("latin1") === "\x89PNG" ? "image/png" : "image/jpeg", `${size}.jpg`);
  if (doc.mime_type.startsWith("image/")) return fileReply(files.get(doc.file_key), doc.mime_type, doc.file_name);
  throw notFound(`No ${size} preview for this document`);
};

export function documentRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/documents`, listDocuments)
    .add("POST", `${base}/documents`, uploadDocument)
    .add("GET", `${base}/documents/:id`, getDocument)
    .add("PATCH", `${base}/documents/:id`, updateDocument)
    .add("DELETE", `${base}/documents/:id`, deleteDocument)
    .add("GET", `${base}/documents/:id/full`, getDocument)
    .add("GET", `${base}/documents/:id/download`, downloadDocument)
    .add("GET", `${base}/documents/:id/preview-info`, previewInfo)
    .add("GET", `${base}/documents/:id/text`, documentText)
    .add("POST", `${base}/documents/:id/notes`, addNote)
    .add("GET", `${base}/documents/:id/raw`, rawDocument);
}
