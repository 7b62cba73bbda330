import { randomUUID } from "node:crypto";
import { hasMovements, tierBalances, tierLedgerLines } from "../../books/tierBalances.js";
import { json, noContent, type Handler } from "../../context.js";
import type { Tier } from "../../data/types.js";
import { badRequest, notFound } from "../../http/errors.js";
import type { Router } from "../../http/router.js";
import { BASE, bodyOf, booksFor, conflict, textField } from "./common.js";

const OPTIONAL = ["name_ar", "nif", "nis", "rc", "address", "wilaya", "phone", "email"] as const;

const list: Handler = (ctx) => {
  const typeId = ctx.url.searchParams.get("tier_type_id");
  return json(booksFor(ctx).tiers.filter((t) => !typeId || t.tier_type_id === typeId));
};

const create: Handler = (ctx) => {
  const books = booksFor(ctx, "tiers:create");
  const body = bodyOf(ctx);
  const type = books.tier_types.find((t) => t.id === textField(body, "tier_type_id"));
  if (!type) throw badRequest("Type de tiers inconnu");
  const ref = (textField(body, "ref_code") ?? "").trim();
  if (!/^\d{1,10}$/.test(ref)) throw badRequest("La référence doit être composée de chiffres");
  const name = (textField(body, "name") ?? "").trim();
  if (name.length < 2) throw badRequest("Le nom du tiers est obligatoire");
  if (books.tiers.some((t) => t.tier_type_id === type.id && t.ref_code === ref)) {
    throw conflict(`La référence ${ref} existe déjà dans ce type`);
  }
  const tier: Tier = {
    id: randomUUID(),
    ref_code: ref,
    name,
    tier_type_id: type.id,
    account_num: `${type.default_account}${ref}`,
    is_active: body.is_active !== false,
    created_at: new Date().toISOString(),
  };
  for (const key of OPTIONAL) {
    const value = textField(body, key)?.trim();
    if (value) tier[key] = value;
  }
  books.tiers.push(tier);
  return json(tier, 201);
};

const remove: Handler = (ctx) => {
  const books = booksFor(ctx, "tiers:update");
  const index = books.tiers.findIndex((t) => t.id === ctx.params.id);
  if (index < 0) throw notFound("Tiers introuvable");
  if (hasMovements(books, ctx.params.id!)) throw conflict("Ce tiers a des mouvements et ne peut pas être supprimé");
  books.tiers.splice(index, 1);
  return noContent();
};

const ledger: Handler = (ctx) => {
  const books = booksFor(ctx);
  if (!books.tiers.some((t) => t.id === ctx.params.id)) throw notFound("Tiers introuvable");
  return json(tierLedgerLines(books, ctx.params.id!));
};

const balances: Handler = (ctx) => json(tierBalances(booksFor(ctx), ctx.url.searchParams.get("tier_type_id") || null));

export function tierRoutes<R extends Router<Handler>>(router: R): R {
  return router
    .add("GET", `${BASE}/tiers`, list)
    .add("POST", `${BASE}/tiers`, create)
    .add("DELETE", `${BASE}/tiers/:id`, remove)
    .add("GET", `${BASE}/tiers/:id/ledger`, ledger)
    .add("GET", `${BASE}/tiers-balance`, balances);
}
