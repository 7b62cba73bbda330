// Journal entries of a company: the list a page at a time, posting, reading one, deleting,
// validating and reversing.
import { requireMember, requirePermission, type CompanyAccess } from "../auth/guard.js";
import { booksOf } from "../books/companyBooks.js";
import { closedYearRefusal, entryRefusal, listEntries, present, type PostedLine } from "../books/entryRules.js";
import { json, noContent, type Ctx, type Handler } from "../context.js";
import { ENTRY_SOURCES, type Books, type Entry, type EntrySource } from "../data/types.js";
import { asObject, parseJson } from "../http/body.js";
import { HttpError, badRequest, notFound } from "../http/errors.js";
import { isCalendarDate } from "../http/fields.js";
import type { Router } from "../http/router.js";


function access(ctx: Ctx, permission: string): { member: CompanyAccess; books: Books } {
  const member = requireMember(ctx);
  requirePermission(member, permission);
  return { member, books: booksOf(ctx.app.store, member.companyId) };
}

function intParam(ctx: Ctx, key: string, fallback: number, min: number, max: number): number {
  const text = ctx.url.searchParams.get(key);
  if (text === null || text === "") return fallback;
  const value = Number(text);
  if (!Number.isInteger(value)) throw badRequest(`${key} must be an integer`);
  return Math.min(max, Math.max(min, value));
}

const list: Handler = (ctx) => {
  const { books } = access(ctx, "entries:read");
  const page = intParam(ctx, "page", 1, 1, Number.MAX_SAFE_INTEGER);
  const limit = intParam(ctx, "limit", 20, 1, 500);
  const q = (key: string) => ctx.url.searchParams.get(key) ?? "";
  const all = listEntries(books, { search: q("search"), entryType: q("entry_type"), from: q("from"), to: q("to") });
  return json({ data: all.slice((page - 1) * limit, page * limit), page, limit, total: all.length });
};

function entryOf(books: Books, id: string): Entry {
  const entry = books.entries.find((candidate) => candidate.id === id);
  if (!entry) throw notFound("Entry not found");
  return entry;
}

/** Stops a write that would touch the books of a closed fiscal year. */
function refuseClosedYear(books: Books, date: string): void {
  const refusal = closedYearRefusal(books, date);
  if (refusal) throw new HttpError(409, refusal);
}

function readLines(value: unknown): PostedLine[] {
  if (!Array.isArray(value)) throw badRequest("lines must be a list");
  return value.map((item, index) => {
    const line = asObject(item);
    const account = line.account_num;
    if (typeof account !== "string" || !/^\d+$/.test(account)) throw badRequest("account_num must be digits");
    const amount = (key: "debit" | "credit") => {
      const v = line[key] ?? 0;
      if (typeof v !== "number" || !Number.isFinite(v)) throw badRequest(`${key} must be a number`);
      return v;
    };
    const tier = line.tier_id ?? null;
    if (tier !== null && typeof tier !== "string") throw badRequest("tier_id must be a string or null");
    const label = line.label ?? null;
    if (label !== null && typeof label !== "string") throw badRequest("label must be a string or null");
    const order = typeof line.sort_order === "number" ? line.sort_order : index;
    return { account_num: account, debit: amount("debit"), credit: amount("credit"), tier_id: tier, label, sort_order: order };
  });
}

function readRefs(ctx: Ctx, body: Record<string, unknown>): Entry["dms_refs"] {
  const refs: Entry["dms_refs"] = [];
  if (body.dms_refs !== undefined && body.dms_refs !== null) {
    if (!Array.isArray(body.dms_refs)) throw badRequest("dms_refs must be a list");
    for (const item of body.dms_refs) {
      const ref = asObject(item);
      if (typeof ref.id !== "string" || !ref.id) throw badRequest("dms_refs need an id");
      refs.push({ id: ref.id, text: typeof ref.text === "string" ? ref.text : "", url: typeof ref.url === "string" ? ref.url : "" });
    }
  }
  if (typeof body.dms_ref_id === "string" && body.dms_ref_id && !refs.some((ref) => ref.id === body.dms_ref_id)) {
    const document = ctx.app.store.documents.find((doc) => doc.id === body.dms_ref_id);
    refs.push({ id: body.dms_ref_id, text: document?.title ?? "", url: "" });
  }
  return refs;
}

function readSource(value: unknown): EntrySource | undefined {
  if (value === undefined || value === null) return undefined;
  if (typeof value !== "string" || !(ENTRY_SOURCES as readonly string[]).includes(value)) throw badRequest(`entry_source must be one of ${ENTRY_SOURCES.join(", ")}`);
  return value as EntrySource;
}

const create: Handler = (ctx) => {
  const { member, books } = access(ctx, "entries:create");
  const body = asObject(parseJson(ctx.raw));
  const date = body.date;
  if (!isCalendarDate(date)) throw badRequest("date must be YYYY-MM-DD");
  const label = typeof body.label === "string" ? body.label : "";
  const lines = readLines(body.lines ?? []);
  const refusal = entryRefusal(books, label, lines);
  if (refusal) throw badRequest(refusal);
  refuseClosedYear(books, date);
  const entryType = typeof body.entry_type === "string" && body.entry_type ? body.entry_type : "manual";
  const refCode = typeof body.ref_code === "string" && body.ref_code.trim() ? body.ref_code.trim() : null;
  const source = readSource(body.entry_source);
  const entry: Entry = {
    id: ctx.app.store.newId(),
    date,
    label: label.trim(),
    ref_code: refCode,
    entry_type: entryType,
    ...(source ? { entry_source: source } : {}),
    created_by: member.user.id,
    ...(ctx.app.tunables.entryTimes ? { created_at: new Date().toISOString() } : {}),
    dms_refs: readRefs(ctx, body),
    lines: [...lines]
      .sort((a, b) => a.sort_order - b.sort_order)
      .map(({ account_num, debit, credit, tier_id, label: lineLabel }) => ({
        account_num,
        debit,
        credit,
        tier_id,
        label: lineLabel,
      })),
  };
  books.entries.push(entry);
  return json(present(books, entry), 201);
};

const read: Handler = (ctx) => {
  const { books } = access(ctx, "entries:read");
  return json(present(books, entryOf(books, ctx.params.id ?? "")));
};

const remove: Handler = (ctx) => {
  const { books } = access(ctx, "entries:delete");
  const entry = entryOf(books, ctx.params.id ?? "");
  refuseClosedYear(books, entry.date);
  books.entries.splice(books.entries.indexOf(entry), 1);
  return noContent();
};

const validate: Handler = (ctx) => {
  const { books } = access(ctx, "entries:update");
  const entry = entryOf(books, ctx.params.id ?? "");
  refuseClosedYear(books, entry.date);
  entry.status = "validated";
  return json(present(books, entry));
};

const reverse: Handler = (ctx) => {
  const { member, books } = access(ctx, "entries:create");
  const original = entryOf(books, ctx.params.id ?? "");
  const body = ctx.raw.length ? asObject(parseJson(ctx.raw)) : {};
  // Without a date the reversal takes the original's; a date it cannot read is refused, never replaced.
  const date = body.date === undefined || body.date === null ? original.date : body.date;
  if (!isCalendarDate(date)) throw badRequest("date must be YYYY-MM-DD");
  const label = typeof body.label === "string" && body.label.trim() ? body.label.trim() : `Extourne : ${original.label}`;
  refuseClosedYear(books, date);
  const entry: Entry = {
    id: ctx.app.store.newId(),
    date,
    label,
    ref_code: original.ref_code,
    entry_type: original.entry_type,
    ...(original.entry_source ? { entry_source: original.entry_source } : {}),
    created_by: member.user.id,
    dms_refs: [...(original.dms_refs ?? [])],
    lines: original.lines.map((line) => ({ ...line, debit: line.credit, credit: line.debit })),
  };
  books.entries.push(entry);
  return json(present(books, entry), 201);
};

export function entryRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId/entries";
  return router
    .add("GET", base, list)
    .add("POST", base, create)
    .add("GET", `${base}/:id`, read)
    .add("DELETE", `${base}/:id`, remove)
    .add("POST", `${base}/:id/validate`, validate)
    .add("POST", `${base}/:id/reverse`, reverse);
}
