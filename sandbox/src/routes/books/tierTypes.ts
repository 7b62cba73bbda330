import { json, noContent, type Handler } from "../../context.js";
import type { TierType } from "../../data/types.js";
import { badRequest, notFound } from "../../http/errors.js";
import type { Router } from "../../http/router.js";
import { BASE, bodyOf, booksFor, conflict, nullableText, textField } from "./common.js";

const list: Handler = (ctx) => json(booksFor(ctx).tier_types);

function codeOf(value: string | undefined): string {
  const code = (value ?? "").trim().toUpperCase();
  if (code.length < 2 || code.length > 4) throw badRequest("Le code doit compter de 2 à 4 caractères");
  return code;
}

function accountOf(value: string | undefined): string {
  const account = (value ?? "").trim() || "486";
  if (!/^\d{1,6}$/.test(account)) throw badRequest("Le compte par défaut doit compter de 1 à 6 chiffres");
  return account;
}

function nameOf(value: string | undefined): string {
  const name = (value ?? "").trim();
  if (name.length < 2) throw badRequest("Le nom du type est obligatoire");
  return name;
}

const create: Handler = (ctx) => {
  const books = booksFor(ctx, "tiers:create");
  const body = bodyOf(ctx);
  const code = codeOf(textField(body, "code"));
  if (books.tier_types.some((t) => t.code === code)) throw conflict(`Le code ${code} est déjà utilisé`);
  const type: TierType = {
    id: ctx.app.store.newId(),
    code,
    name: nameOf(textField(body, "name")),
    name_ar: nullableText(body, "name_ar") ?? null,
    name_en: nullableText(body, "name_en") ?? null,
    color: textField(body, "color") || "#6b7280",
    default_account: accountOf(textField(body, "default_account")),
    is_system: false,
  };
  books.tier_types.push(type);
  return json(type, 201);
};

const update: Handler = (ctx) => {
  const books = booksFor(ctx, "tiers:update");
  const type = books.tier_types.find((t) => t.id === ctx.params.id);
  if (!type) throw notFound("Type de tiers introuvable");
  const body = bodyOf(ctx);
  const rawCode = textField(body, "code");
  const code = rawCode === undefined ? type.code : codeOf(rawCode);
  const rawAccount = textField(body, "default_account");
  const account = rawAccount === undefined ? type.default_account : accountOf(rawAccount);
  if (type.is_system && (code !== type.code || account !== type.default_account)) {
    throw conflict("Un type système garde son code et son compte par défaut");
  }
  if (books.tier_types.some((t) => t.id !== type.id && t.code === code)) throw conflict(`Le code ${code} est déjà utilisé`);
  type.code = code;
  type.default_account = account;
  const name = textField(body, "name");
  if (name !== undefined) type.name = nameOf(name);
  const nameAr = nullableText(body, "name_ar");
  if (nameAr !== undefined) type.name_ar = nameAr;
  const color = textField(body, "color");
  if (color) type.color = color;
  return json(type);
};

const remove: Handler = (ctx) => {
  const books = booksFor(ctx, "tiers:update");
  const index = books.tier_types.findIndex((t) => t.id === ctx.params.id);
  const type = books.tier_types[index];
  if (!type) throw notFound("Type de tiers introuvable");
  if (type.is_system) throw conflict("Un type système ne peut pas être supprimé");
  if (books.tiers.some((t) => t.tier_type_id === type.id)) throw conflict("Ce type a encore des tiers");
  books.tier_types.splice(index, 1);
  return noContent();
};

export function tierTypeRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("GET", `${BASE}/tier-types`, list)
    .add("POST", `${BASE}/tier-types`, create)
    .add("PATCH", `${BASE}/tier-types/:id`, update)
    .add("DELETE", `${BASE}/tier-types/:id`, remove);
}
