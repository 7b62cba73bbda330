// What the books' routes share: the caller's books, rights, and a lenient body reader.
import { requireMember, requirePermission } from "../../auth/guard.js";
import { booksOf } from "../../books/companyBooks.js";
import type { Ctx } from "../../context.js";
import type { Books } from "../../data/types.js";
import { asObject, parseJson } from "../../http/body.js";
import { HttpError, badRequest } from "../../http/errors.js";

export const BASE = "/api/v1/companies/:companyId";

/** The member's books; with a permission, only for a caller who holds it. */
export function booksFor(ctx: Ctx, permission?: string): Books {
  const access = requireMember(ctx);
  if (permission) requirePermission(access, permission);
  return booksOf(ctx.app.store, access.companyId);
}

/** An empty body counts as an empty object. */
export function bodyOf(ctx: Ctx): Record<string, unknown> {
  return ctx.raw.length === 0 || ctx.raw.toString("utf8").trim() === "" ? {} : asObject(parseJson(ctx.raw));
}

export const conflict = (message: string) => new HttpError(409, message);

export function textField(body: Record<string, unknown>, key: string): string | undefined {
  const value = body[key];
  if (value === undefined || value === null) return undefined;
  if (typeof value !== "string") throw badRequest(`Le champ ${key} doit être un texte`);
  return value;
}

/** A text that may be cleared: absent stays absent, "" or null become null. */
export function nullableText(body: Record<string, unknown>, key: string): string | null | undefined {
  if (!(key in body)) return undefined;
  const value = textField(body, key);
  return value === undefined || value.trim() === "" ? null : value;
}
