import { requireMember } from "../auth/guard.js";
import { booksOf } from "../books/companyBooks.js";
import { json, noContent, type Ctx, type Handler } from "../context.js";
import type { StatementRecord } from "../data/types.js";
import { asObject, parseJson } from "../http/body.js";
import { notFound } from "../http/errors.js";
import type { Router } from "../http/router.js";
import { readStatementRequest, statementData } from "../statements/generate.js";

function view({ company_id: _company, ...rest }: StatementRecord) {
  return rest;
}

function findStatement(ctx: Ctx, companyId: string): StatementRecord {
  const found = ctx.app.store.statements.find((s) => s.id === ctx.params.id && s.company_id === companyId);
  if (!found) throw notFound("Statement not found");
  return found;
}

const generate: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const { store } = ctx.app;
  const books = booksOf(store, companyId);
  const req = readStatementRequest(asObject(parseJson(ctx.raw)), books);
  const record: StatementRecord = {
    id: store.newId(),
    company_id: companyId,
    ...req,
    generated_at: new Date().toISOString(),
    data: statementData(books, req),
  };
  store.statements.push(record);
  return json(view(record), 201);
};

const list: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const rows = ctx.app.store.statements
    .filter((s) => s.company_id === companyId)
    .map(({ id, report_type, fiscal_year, month, generated_at }) => ({ id, report_type, fiscal_year, month, generated_at }))
    .reverse();
  return json(rows);
};

const getOne: Handler = (ctx) => json(view(findStatement(ctx, requireMember(ctx).companyId)));

const remove: Handler = (ctx) => {
  const found = findStatement(ctx, requireMember(ctx).companyId);
  const { store } = ctx.app;
  store.statements = store.statements.filter((s) => s !== found);
  return noContent();
};

export function statementRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId/statements";
  return router.add("POST", base, generate).add("GET", base, list).add("GET", `${base}/:id`, getOne).add("DELETE", `${base}/:id`, remove);
}
