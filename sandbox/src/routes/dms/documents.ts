import { requireMember, type CompanyAccess } from "../../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../../context.js";
import type { DocumentRecord, Tag } from "../../data/types.js";
import { matchesQuery, readDocumentQuery } from "../../dms/documentFilter.js";
import { clientName, fullView, listView } from "../../dms/documentViews.js";
import { safeFileName } from "../../dms/fileNames.js";
import { asObject } from "../../http/body.js";
import { badRequest, notFound } from "../../http/errors.js";
import { parseMultipart } from "../../http/multipart.js";
import type { Router } from "../../http/router.js";
import { UNTRUSTED_CONTENT, attachment } from "../fileHeaders.js";

function liveDocument(ctx: Ctx, access: CompanyAccess): DocumentRecord {
  const doc = ctx.app.store.documents.find(
    (d) => d.id === ctx.params.id && d.company_id === access.companyId && d.deleted_at === null,
  );
  if (!doc) throw notFound("Document not found");
  return doc;
}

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

export function documentRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/documents`, listDocuments)
    .add("POST", `${base}/documents`, uploadDocument)
    .add("GET", `${base}/documents/:id`, getDocument)
    .add("GET", `${base}/documents/:id/full`, getDocument)
    .add("DELETE", `${base}/documents/:id`, deleteDocument)
    .add("GET", `${base}/documents/:id/download`, downloadDocument)
    .add("GET", `${base}/documents/:id/raw`, rawDocument);
}
