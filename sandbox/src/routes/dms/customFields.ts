import { requireMember } from "../../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../../context.js";
import type { CustomFieldRecord } from "../../data/types.js";
import { asObject, parseJson } from "../../http/body.js";
import { badRequest, HttpError, notFound } from "../../http/errors.js";
import { requiredText } from "../../http/fields.js";
import type { Router } from "../../http/router.js";

const view = ({ company_id: _company, ...field }: CustomFieldRecord) => field;

function optionsOf(value: unknown): CustomFieldRecord["options"] {
  if (value === undefined || value === null) return {};
  if (Array.isArray(value)) return value.map(String);
  const object = asObject(value);
  if (object.values !== undefined && !Array.isArray(object.values)) throw badRequest("options.values must be a list");
  return object.values ? { values: (object.values as unknown[]).map(String) } : {};
}

function ownField(ctx: Ctx, companyId: string): CustomFieldRecord {
  const field = ctx.app.store.customFields.find((f) => f.id === ctx.params.id && f.company_id === companyId);
  if (!field) throw notFound("Custom field not found");
  return field;
}

const list: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  return json(ctx.app.store.customFields.filter((f) => f.company_id === companyId).map(view));
};

const create: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  const { store } = ctx.app;
  const key = requiredText(body, "key");
  if (!/^[a-z0-9_]+$/.test(key)) throw badRequest("key may hold only a-z, 0-9 and _");
  if (store.customFields.some((f) => f.company_id === companyId && f.key === key)) throw new HttpError(409, `A field with the key "${key}" already exists`);
  const field: CustomFieldRecord = {
    id: store.newId(),
    company_id: companyId,
    key,
    label: requiredText(body, "label"),
    field_type: requiredText(body, "field_type"),
    required: body.required === true,
    options: optionsOf(body.options),
  };
  store.customFields.push(field);
  return json(view(field), 201);
};

// The key stays: stored documents hold their values under it.
const update: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const field = ownField(ctx, companyId);
  const body = asObject(parseJson(ctx.raw));
  if ("label" in body) field.label = requiredText(body, "label");
  if ("field_type" in body) field.field_type = requiredText(body, "field_type");
  if ("required" in body) field.required = body.required === true;
  if ("options" in body) field.options = optionsOf(body.options);
  return json(view(field));
};

const remove: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const field = ownField(ctx, companyId);
  ctx.app.store.customFields = ctx.app.store.customFields.filter((f) => f !== field);
  return noContent();
};

export function customFieldRoutes<R extends Router<Handler>>(router: R, base: string): R {
  return router
    .add("GET", `${base}/custom-fields`, list)
    .add("POST", `${base}/custom-fields`, create)
    .add("PATCH", `${base}/custom-fields/:id`, update)
    .add("DELETE", `${base}/custom-fields/:id`, remove);
}
