import { json, type Handler } from "../../context.js";
import type { Account } from "../../data/types.js";
import { badRequest, notFound } from "../../http/errors.js";
import type { Router } from "../../http/router.js";
import { BASE, bodyOf, booksFor, conflict, nullableText, textField } from "./common.js";

function tierTypesOf(body: Record<string, unknown>): string[] | null | undefined {
  const value = body.tier_types;
  if (value === undefined) return undefined;
  if (value === null) return null;
  if (!Array.isArray(value) || value.some((v) => typeof v !== "string")) throw badRequest("tier_types doit être une liste d'identifiants");
  return value.length === 0 ? null : (value as string[]);
}

const list: Handler = (ctx) => json(booksFor(ctx).accounts);

const create: Handler = (ctx) => {
  const books = booksFor(ctx, "accounting:create");
  const body = bodyOf(ctx);
  const num = textField(body, "num") ?? "";
  if (!/^\d+$/.test(num)) throw badRequest("Le numéro de compte doit être composé de chiffres");
  const name = textField(body, "name") ?? "";
  if (name.trim() === "") throw badRequest("Le nom du compte est obligatoire");
  if (books.accounts.some((a) => a.num === num)) throw conflict(`Le compte ${num} existe déjà`);
  const account: Account = {
    num,
    name,
    name_ar: nullableText(body, "name_ar") ?? null,
    name_en: nullableText(body, "name_en") ?? null,
    tier_types: tierTypesOf(body) ?? null,
  };
  books.accounts.push(account);
  return json(account, 201);
};

const update: Handler = (ctx) => {
  const books = booksFor(ctx, "accounting:update");
  const account = books.accounts.find((a) => a.num === ctx.params.num);
  if (!account) throw notFound(`Compte ${ctx.params.num ?? ""} introuvable`);
  const body = bodyOf(ctx);
  const name = textField(body, "name");
  if (name !== undefined && name.trim() === "") throw badRequest("Le nom du compte est obligatoire");
  if (name !== undefined) account.name = name;
  const nameAr = nullableText(body, "name_ar");
  if (nameAr !== undefined) account.name_ar = nameAr;
  const nameEn = nullableText(body, "name_en");
  if (nameEn !== undefined) account.name_en = nameEn;
  const tierTypes = tierTypesOf(body);
  if (tierTypes !== undefined) account.tier_types = tierTypes;
  return json(account);
};

export function accountRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("GET", `${BASE}/accounts`, list)
    .add("POST", `${BASE}/accounts`, create)
    .add("PATCH", `${BASE}/accounts/:num`, update);
}
