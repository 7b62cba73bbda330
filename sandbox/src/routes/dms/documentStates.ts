import { requireMember, type CompanyAccess } from "../../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../../context.js";
import type { DocumentRecord } from "../../data/types.js";
import { recordAudit } from "../../dms/audit.js";
import { findDocument } from "../../dms/documentLookup.js";
import { clientName, listView } from "../../dms/documentViews.js";
import { asObject, parseJson } from "../../http/body.js";
import { badRequest, HttpError } from "../../http/errors.js";
import type { Router } from "../../http/router.js";
import { documentKinds, documentRows } from "./documents.js";

const now = () => new Date().toISOString();

type Change = (doc: DocumentRecord) => void;

const CHANGES: Record<string, { state: "live" | "trashed"; change: Change }> = {
  archive: { state: "live", change: (doc) => (doc.archived_at ??= now()) },
  unarchive: { state: "live", change: (doc) => (doc.archived_at = null) },
  delete: { state: "live", change: (doc) => (doc.deleted_at = now()) },
  restore: { state: "trashed", change: (doc) => (doc.deleted_at = null) },
};

function changeOne(action: string): Handler {
  const { state, change } = CHANGES[action]!;
  return (ctx) => {
    const access = requireMember(ctx);
    change(findDocument(ctx, access, state));
    recordAudit(ctx.app.store, access, action, ctx.params.id);
    return noContent();
  };
}

const listTrash: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  return json(
    store.documents
      .filter((d) => d.company_id === companyId && d.deleted_at !== null)
      .sort((a, b) => (b.deleted_at ?? "").localeCompare(a.deleted_at ?? ""))
      .map((d) => listView(store, d)),
  );
};

function companyDocument(ctx: Ctx, access: CompanyAccess, id: string): DocumentRecord | undefined {
  return ctx.app.store.documents.find((d) => d.id === id && d.company_id === access.companyId);
}

// {ids, action} with action archive, unarchive, delete or restore; answers how many changed.
const bulk: Handler = (ctx) => {
  const access = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const plan = typeof body.action === "string" ? CHANGES[body.action] : undefined;
  if (!plan) throw badRequest(`action must be one of ${Object.keys(CHANGES).join(", ")}`);
  if (!Array.isArray(body.ids)) throw badRequest("ids must be a list of document ids");
  let done = 0;
  for (const id of new Set(body.ids.map(String))) {
    const doc = companyDocument(ctx, access, id);
    if (!doc || (plan.state === "live") !== (doc.deleted_at === null)) continue;
    plan.change(doc);
    recordAudit(ctx.app.store, access, String(body.action), id);
    done += 1;
  }
  return json({ done });
};

// {query}: live documents whose title, correspondent, reference, tags or recognised text hold it.
const search: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  if (typeof body.query !== "string") throw new HttpError(400, "query must be a string");
  const wanted = body.query.trim().toLowerCase();
  const { store } = ctx.app;
  const rows = documentRows(ctx, companyId, new URLSearchParams()).filter((doc) => {
    const tags = doc.tag_ids.map((id) => store.tags.find((t) => t.id === id)?.name ?? "");
    const ref = typeof doc.custom_fields.ref === "string" ? doc.custom_fields.ref : "";
    return [doc.title, clientName(store, doc) ?? "", ref, ...tags, ...doc.texts].some((text) => text.toLowerCase().includes(wanted));
  });
  return json(rows.map((d) => listView(store, d)));
};

// The small pictures of a list, for views that need only them.
const previews: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const params = new URLSearchParams(ctx.url.searchParams);
  const trash = params.get("trash") === "true";
  params.delete("trash");
  const { store } = ctx.app;
  const rows = trash
    ? store.documents.filter((d) => d.company_id === companyId && d.deleted_at !== null)
    : documentRows(ctx, companyId, params);
  return json(
    rows.map((d) => {
      const view = listView(store, d);
      return { id: view.id, title: view.title, mime_type: view.mime_type, thumb_b64: view.thumb_b64, preview_keys: view.preview_keys };
    }),
  );
};

const kinds: Handler = (ctx) => json(documentKinds(ctx, requireMember(ctx).companyId));

export function documentStateRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/documents/trash`, listTrash)
    .add("GET", `${base}/documents/previews`, previews)
    .add("GET", `${base}/documents/kinds`, kinds)
    .add("POST", `${base}/documents/bulk`, bulk)
    .add("POST", `${base}/documents/search`, search)
    .add("POST", `${base}/documents/:id/archive`, changeOne("archive"))
    .add("POST", `${base}/documents/:id/unarchive`, changeOne("unarchive"))
    .add("POST", `${base}/documents/:id/restore`, changeOne("restore"));
}
