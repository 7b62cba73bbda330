import { requireMember, type CompanyAccess } from "../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../context.js";
import type { Client, DocumentRecord, Tag } from "../data/types.js";
import { readDocumentQuery, matchesQuery } from "../dms/documentFilter.js";
import { clientName, fullView, listView } from "../dms/documentViews.js";
import { safeFileName } from "../dms/fileNames.js";
import { asObject, parseJson } from "../http/body.js";
import { HttpError, badRequest, notFound } from "../http/errors.js";
import { parseMultipart } from "../http/multipart.js";
import type { Router } from "../http/router.js";
import { UNTRUSTED_CONTENT, attachment } from "./fileHeaders.js";

const DEFAULT_TAG_COLOR = "#6ea8fe";

function requiredText(body: Record<string, unknown>, key: string): string {
  const value = body[key];
  if (typeof value !== "string" || value.trim() === "") throw badRequest(`${key} is required`);
  return value.trim();
}

function optionalText(body: Record<string, unknown>, key: string): string | null {
  const value = body[key];
  if (value === undefined || value === null || value === "") return null;
  if (typeof value !== "string") throw badRequest(`${key} must be a string`);
  return value.trim() || null;
}

function liveDocument(ctx: Ctx, access: CompanyAccess): DocumentRecord {
  const doc = ctx.app.store.documents.find(
    (d) => d.id === ctx.params.id && d.company_id === access.companyId && d.deleted_at === null,
  );
  if (!doc) throw notFound("Document not found");
  return doc;
}

const listTags: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(ctx.app.store.tags.filter((t) => t.company_id === companyId).map(({ id, name, color }) => ({ id, name, color })));
};

const createTag: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const name = requiredText(body, "name");
  const color = optionalText(body, "color") ?? DEFAULT_TAG_COLOR;
  const { store } = ctx.app;
  if (store.tags.some((t) => t.company_id === companyId && t.name.toLowerCase() === name.toLowerCase())) {
    throw new HttpError(409, `A tag named "${name}" already exists`);
  }
  const tag: Tag = { id: store.newId(), company_id: companyId, name, color };
  store.tags.push(tag);
  return json({ id: tag.id, name, color }, 201);
};

const deleteTag: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const index = store.tags.findIndex((t) => t.id === ctx.params.id && t.company_id === companyId);
  if (index < 0) throw notFound("Tag not found");
  store.tags.splice(index, 1);
  for (const doc of store.documents) {
    if (doc.company_id === companyId) doc.tag_ids = doc.tag_ids.filter((id) => id !== ctx.params.id);
  }
  return noContent();
};

const clientView = ({ id, name, email, phone, address, notes }: Client) => ({ id, name, email, phone, address, notes });

const listClients: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(ctx.app.store.clients.filter((c) => c.company_id === companyId).map(clientView));
};

const createClient: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const client: Client = {
    id: ctx.app.store.newId(),
    company_id: companyId,
    name: requiredText(body, "name"),
    email: optionalText(body, "email"),
    phone: optionalText(body, "phone"),
    address: optionalText(body, "address"),
    notes: optionalText(body, "notes"),
  };
  ctx.app.store.clients.push(client);
  return json(clientView(client), 201);
};

const listDocuments: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const query = readDocumentQuery(ctx.url.searchParams);
  if (typeof query === "string") throw badRequest(query);
  const { store } = ctx.app;
  const now = Date.now();
  const rows = store.documents
    .filter((d) => d.company_id === companyId && d.deleted_at === null)
    .filter((d) =>
      matchesQuery(
        { ...d, client_name: clientName(store, d), ref: typeof d.custom_fields.ref === "string" ? d.custom_fields.ref : "" },
        query,
        now,
      ),
    )
    .sort((a, b) => b.created_at.localeCompare(a.created_at))
    .map((d) => listView(store, d));
  return json(rows);
};

function tagIdsField(text: string | undefined, companyId: string, tags: Tag[]): string[] {
  if (text === undefined || text.trim() === "") return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    throw badRequest("tag_ids must be a JSON list of tag ids");
  }
  if (!Array.isArray(value) || !value.every((v) => typeof v === "string" || typeof v === "number")) {
    throw badRequest("tag_ids must be a JSON list of tag ids");
  }
  const ids = [...new Set(value.map(String))];
  const unknown = ids.filter((id) => !tags.some((t) => t.id === id && t.company_id === companyId));
  if (unknown.length) throw badRequest(`Unknown tag ids: ${unknown.join(", ")}`);
  return ids;
}

function customFieldsField(text: string | undefined): Record<string, unknown> {
  if (text === undefined || text.trim() === "") return {};
  try {
    return asObject(JSON.parse(text));
  } catch {
    throw badRequest("custom_fields must be a JSON object");
  }
}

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
  if (clientId && !store.clients.some((c) => c.id === clientId && c.company_id === access.companyId)) {
    throw badRequest(`Unknown client id: ${clientId}`);
  }
  const id = store.newId();
  const fileName = safeFileName(file.fileName || title);
  const fileKey = `companies/${access.companyId}/documents/${id}/${fileName}`;
  const doc: DocumentRecord = {
    id,
    company_id: access.companyId,
    title,
    doc_type: docType,
    client_id: clientId,
    tag_ids: tagIdsField(form.fields.get("tag_ids"), access.companyId, store.tags),
    mime_type: file.mimeType || "application/octet-stream",
    size_bytes: file.data.length,
    file_key: fileKey,
    file_name: fileName,
    custom_fields: customFieldsField(form.fields.get("custom_fields")),
    uploaded_by: access.user.id,
    created_at: new Date().toISOString(),
    deleted_at: null,
  };
  store.files.set(fileKey, file.data);
  store.documents.push(doc);
  return json(listView(store, doc), 201);
};

const getDocument: Handler = (ctx) => {
  const access = requireMember(ctx);
  return json(fullView(ctx.app.store, liveDocument(ctx, access)));
};

const deleteDocument: Handler = (ctx) => {
  const access = requireMember(ctx);
  liveDocument(ctx, access).deleted_at = new Date().toISOString();
  return noContent();
};

const downloadDocument: Handler = (ctx) => {
  const doc = liveDocument(ctx, requireMember(ctx));
  const grant = ctx.app.downloads.grant(doc.file_key, doc.file_name, doc.mime_type);
  return json({ url: `${ctx.app.origin()}/files/${grant}` });
};

function servedType(mimeType: string): string {
  return mimeType.startsWith("text/") && !mimeType.includes("charset") ? `${mimeType}; charset=utf-8` : mimeType;
}

// The document's bytes for the viewers; every size is the original here.
const rawDocument: Handler = (ctx) => {
  const doc = liveDocument(ctx, requireMember(ctx));
  const bytes = ctx.app.store.files.get(doc.file_key);
  if (!bytes) throw notFound("Document file is missing");
  return {
    status: 200,
    bytes,
    contentType: servedType(doc.mime_type),
    headers: { "Content-Disposition": attachment(doc.file_name, "inline"), ...UNTRUSTED_CONTENT },
  };
};

export function dmsRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId/dms";
  return router
    .add("GET", `${base}/tags`, listTags)
    .add("POST", `${base}/tags`, createTag)
    .add("DELETE", `${base}/tags/:id`, deleteTag)
    .add("GET", `${base}/clients`, listClients)
    .add("POST", `${base}/clients`, createClient)
    .add("GET", `${base}/documents`, listDocuments)
    .add("POST", `${base}/documents`, uploadDocument)
    .add("GET", `${base}/documents/:id`, getDocument)
    .add("GET", `${base}/documents/:id/full`, getDocument)
    .add("DELETE", `${base}/documents/:id`, deleteDocument)
    .add("GET", `${base}/documents/:id/download`, downloadDocument)
    .add("GET", `${base}/documents/:id/raw`, rawDocument);
}
