import { randomBytes } from "node:crypto";
import { requireMember, type CompanyAccess } from "../../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../../context.js";
import type { AccessGrant, DocumentRecord } from "../../data/types.js";
import { recordAudit } from "../../dms/audit.js";
import { findDocument } from "../../dms/documentLookup.js";
import { listView } from "../../dms/documentViews.js";
import { safeFileName } from "../../dms/fileNames.js";
import { asObject, parseJson } from "../../http/body.js";
import { badRequest, notFound } from "../../http/errors.js";
import { parseMultipart } from "../../http/multipart.js";
import type { Router } from "../../http/router.js";

const DAY_MS = 86_400_000;
const PERMISSIONS = ["read", "get", "update", "delete", "send", "comment", "write", "share", "approve"];

const versionView = ({ file_key: _key, ...version }: DocumentRecord["versions"][number]) => version;

const listVersions: Handler = (ctx) => json(findDocument(ctx, requireMember(ctx)).versions.map(versionView));

// A new version keeps the file it replaces as the previous version.
const createVersion: Handler = async (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const form = await parseMultipart(ctx.raw, ctx.req.headers["content-type"]);
  const file = form.files.find((f) => f.field === "file");
  if (!file) throw badRequest("file is required");
  const { store } = ctx.app;
  const id = store.newId();
  const fileName = safeFileName(file.fileName || doc.file_name);
  const fileKey = `companies/${access.companyId}/documents/${doc.id}/versions/${id}/${fileName}`;
  store.files.set(fileKey, file.data);
  const version = { id, file_key: fileKey, file_name: fileName, mime_type: file.mimeType || doc.mime_type, size_bytes: file.data.length, created_at: new Date().toISOString(), created_by: access.user.id };
  doc.versions.push(version);
  Object.assign(doc, { file_key: fileKey, file_name: fileName, mime_type: version.mime_type, size_bytes: version.size_bytes });
  recordAudit(store, access, "version", doc.id);
  return json(versionView(version), 201);
};

const restoreVersion: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const version = doc.versions.find((v) => v.id === ctx.params.versionId);
  if (!version) throw notFound("Version not found");
  Object.assign(doc, { file_key: version.file_key, file_name: version.file_name, mime_type: version.mime_type, size_bytes: version.size_bytes });
  recordAudit(ctx.app.store, access, "restore-version", doc.id);
  return json(versionView(version));
};

function linkView(ctx: Ctx, link: { id: string; token: string; expires_at: string; permission: string }) {
  return { id: link.id, url: `${ctx.app.origin()}/share/${link.token}`, expires_at: link.expires_at, permission: link.permission };
}

const listShareLinks: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const nowText = new Date().toISOString();
  return json(
    ctx.app.store.shareLinks.filter((l) => l.document_id === doc.id && l.company_id === access.companyId && l.expires_at > nowText).map((l) => linkView(ctx, l)),
  );
};

const createShareLink: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const { store } = ctx.app;
  const created = Date.now();
  const link = {
    id: store.newId(),
    company_id: access.companyId,
    document_id: doc.id,
    token: randomBytes(18).toString("base64url"),
    permission: "read" as const,
    expires_at: new Date(created + 7 * DAY_MS).toISOString(),
    created_by: access.user.id,
    created_at: new Date(created).toISOString(),
  };
  store.shareLinks.push(link);
  recordAudit(store, access, "share-link", doc.id);
  return json(linkView(ctx, link), 201);
};

const revokeShareLink: Handler = (ctx) => {
  const access = requireMember(ctx);
  const { store } = ctx.app;
  const index = store.shareLinks.findIndex((l) => l.id === ctx.params.linkId && l.company_id === access.companyId);
  if (index < 0) throw notFound("Share link not found");
  const [link] = store.shareLinks.splice(index, 1);
  recordAudit(store, access, "revoke-share-link", link!.document_id);
  return noContent();
};

function permissionOf(value: unknown): string {
  if (typeof value !== "string" || !PERMISSIONS.includes(value)) throw badRequest(`permission must be one of ${PERMISSIONS.join(", ")}`);
  return value;
}

// A grant names a member of the company or a role of the role table.
function grantTarget(ctx: Ctx, access: CompanyAccess, body: Record<string, unknown>): Omit<AccessGrant, "id" | "permission"> {
  const { store } = ctx.app;
  if (typeof body.user_id === "string" && body.user_id) {
    if (!store.membership(body.user_id, access.companyId)) throw badRequest(`Unknown member: ${body.user_id}`);
    return { user_id: body.user_id };
  }
  if (typeof body.role_id === "string" && body.role_id) {
    if (!Object.hasOwn(store.roles, body.role_id)) throw badRequest(`Unknown role: ${body.role_id}`);
    return { role_id: body.role_id };
  }
  throw badRequest("user_id or role_id is required");
}

function addGrant(ctx: Ctx, doc: DocumentRecord, target: Omit<AccessGrant, "id" | "permission">, permission: string): AccessGrant {
  const existing = doc.access.find((g) => g.user_id === target.user_id && g.role_id === target.role_id && g.permission === permission);
  if (existing) return existing;
  const grant: AccessGrant = { id: ctx.app.store.newId(), ...target, permission };
  doc.access.push(grant);
  return grant;
}

const listAccess: Handler = (ctx) => json(findDocument(ctx, requireMember(ctx)).access);

const grantAccess: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const body = asObject(parseJson(ctx.raw));
  const grant = addGrant(ctx, doc, grantTarget(ctx, access, body), permissionOf(body.permission ?? "read"));
  recordAudit(ctx.app.store, access, "grant", doc.id);
  return json(grant, 201);
};

const revokeAccess: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const index = doc.access.findIndex((g) => g.id === ctx.params.accessId);
  if (index < 0) throw notFound("Access entry not found");
  doc.access.splice(index, 1);
  recordAudit(ctx.app.store, access, "revoke", doc.id);
  return noContent();
};

// Every permission of the profile is granted to each given user and role.
const applyProfile: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access);
  const body = asObject(parseJson(ctx.raw));
  const profile = ctx.app.store.accessProfiles.find((p) => p.id === String(body.profile_id) && p.company_id === access.companyId);
  if (!profile) throw badRequest(`Unknown access profile: ${String(body.profile_id)}`);
  const list = (value: unknown) => (Array.isArray(value) ? value.map(String) : []);
  const targets = [
    ...list(body.user_ids).map((user_id) => grantTarget(ctx, access, { user_id })),
    ...list(body.role_ids).map((role_id) => grantTarget(ctx, access, { role_id })),
  ];
  for (const target of targets) for (const permission of profile.permissions) addGrant(ctx, doc, target, permission);
  recordAudit(ctx.app.store, access, "apply-profile", doc.id);
  return json({ access: doc.access });
};

const AUDIT_FILTERS = ["document_id", "user_id", "action"] as const;

const tenantAudit: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const params = ctx.url.searchParams;
  return json(
    ctx.app.store.audit.filter((e) => e.company_id === companyId && AUDIT_FILTERS.every((key) => !params.get(key) || e[key] === params.get(key))),
  );
};

const documentAudit: Handler = (ctx) => {
  const access = requireMember(ctx);
  const doc = findDocument(ctx, access, "any");
  return json(ctx.app.store.audit.filter((e) => e.company_id === access.companyId && e.document_id === doc.id));
};

// Documents with a grant naming the caller or the caller's role.
const sharedWithMe: Handler = (ctx) => {
  const access = requireMember(ctx);
  const { store } = ctx.app;
  return json(
    store.documents
      .filter((d) => d.company_id === access.companyId && d.deleted_at === null)
      .filter((d) => d.access.some((g) => g.user_id === access.user.id || g.role_id === access.role))
      .sort((a, b) => b.created_at.localeCompare(a.created_at))
      .map((d) => listView(store, d)),
  );
};

export function documentSharingRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/documents/:id/versions`, listVersions)
    .add("POST", `${base}/documents/:id/versions`, createVersion)
    .add("POST", `${base}/documents/:id/versions/:versionId/restore`, restoreVersion)
    .add("GET", `${base}/documents/:id/share-links`, listShareLinks)
    .add("POST", `${base}/documents/:id/share-link`, createShareLink)
    .add("DELETE", `${base}/share-links/:linkId`, revokeShareLink)
    .add("GET", `${base}/documents/:id/access`, listAccess)
    .add("POST", `${base}/documents/:id/access`, grantAccess)
    .add("DELETE", `${base}/documents/:id/access/:accessId`, revokeAccess)
    .add("POST", `${base}/documents/:id/apply-profile`, applyProfile)
    .add("GET", `${base}/audit`, tenantAudit)
    .add("GET", `${base}/documents/:id/audit`, documentAudit)
    .add("GET", `${base}/shared`, sharedWithMe);
}
