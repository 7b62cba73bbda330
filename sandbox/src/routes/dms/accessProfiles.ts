import { requireMember } from "../../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../../context.js";
import type { AccessProfileRecord } from "../../data/types.js";
import { asObject, parseJson } from "../../http/body.js";
import { badRequest, notFound } from "../../http/errors.js";
import { optionalText, requiredText } from "../../http/fields.js";
import type { Router } from "../../http/router.js";

const DEFAULT_COLOR = "#6ea8fe";
const view = ({ company_id: _company, ...profile }: AccessProfileRecord) => profile;

function permissionsOf(value: unknown): string[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value) || !value.every((p) => typeof p === "string")) throw badRequest("permissions must be a list of texts");
  return [...new Set(value as string[])];
}

function ownProfile(ctx: Ctx, companyId: string): AccessProfileRecord {
  const profile = ctx.app.store.accessProfiles.find((p) => p.id === ctx.params.id && p.company_id === companyId);
  if (!profile) throw notFound("Access profile not found");
  return profile;
}

const list: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(ctx.app.store.accessProfiles.filter((p) => p.company_id === companyId).map(view));
};

const create: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const { store } = ctx.app;
  const profile: AccessProfileRecord = {
    id: store.newId(),
    company_id: companyId,
    name: requiredText(body, "name"),
    color: optionalText(body, "color") ?? DEFAULT_COLOR,
    description: optionalText(body, "description"),
    permissions: permissionsOf(body.permissions),
  };
  store.accessProfiles.push(profile);
  return json(view(profile), 201);
};

const update: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const profile = ownProfile(ctx, companyId);
  const body = asObject(parseJson(ctx.raw));
  if ("name" in body) profile.name = requiredText(body, "name");
  if ("color" in body) profile.color = optionalText(body, "color") ?? DEFAULT_COLOR;
  if ("description" in body) profile.description = optionalText(body, "description");
  if ("permissions" in body) profile.permissions = permissionsOf(body.permissions);
  return json(view(profile));
};

const remove: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const profile = ownProfile(ctx, companyId);
  ctx.app.store.accessProfiles = ctx.app.store.accessProfiles.filter((p) => p !== profile);
  return noContent();
};

export function accessProfileRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/access-profiles`, list)
    .add("POST", `${base}/access-profiles`, create)
    .add("PATCH", `${base}/access-profiles/:id`, update)
    .add("DELETE", `${base}/access-profiles/:id`, remove);
}
