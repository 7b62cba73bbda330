import { requireMember } from "../auth/guard.js";
import { json, noContent, type Ctx, type Handler } from "../context.js";
import type { StatementTemplateRecord } from "../data/types.js";
import { asObject, parseJson } from "../http/body.js";
import { requiredText } from "../http/fields.js";
import { badRequest, notFound } from "../http/errors.js";
import type { Router } from "../http/router.js";
import { readRows } from "../statements/templateRows.js";

function view({ company_id: _company, ...rest }: StatementTemplateRecord) {
  return { ...rest, rows: [...rest.rows].sort((a, b) => a.sort_order - b.sort_order) };
}

function findTemplate(ctx: Ctx, companyId: string): StatementTemplateRecord {
  const found = ctx.app.store.statementTemplates.find((t) => t.id === ctx.params.id && t.company_id === companyId);
  if (!found) throw notFound("Statement template not found");
  return found;
}

const list: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const type = ctx.url.searchParams.get("report_type");
  return json(
    ctx.app.store.statementTemplates
      .filter((t) => t.company_id === companyId && (!type || t.report_type === type))
      .map(view),
  );
};

const getOne: Handler = (ctx) => json(view(findTemplate(ctx, requireMember(ctx).companyId)));

const create: Handler = (ctx) => {
  const { companyId } = requireMember(ctx);
  const body = asObject(parseJson(ctx.raw));
  if (String(body.company_id ?? "") !== companyId) throw badRequest("company_id must be the company of the path");
  const record: StatementTemplateRecord = {
    id: ctx.app.store.newId(),
    company_id: companyId,
    name: requiredText(body, "name"),
    report_type: requiredText(body, "report_type"),
    rows: readRows(body.rows ?? []),
  };
  ctx.app.store.statementTemplates.push(record);
  return json(view(record), 201);
};

const update: Handler = (ctx) => {
  const found = findTemplate(ctx, requireMember(ctx).companyId);
  const body = asObject(parseJson(ctx.raw));
  const name = body.name === undefined ? found.name : requiredText(body, "name");
  const type = body.report_type === undefined ? found.report_type : requiredText(body, "report_type");
  found.name = name;
  found.report_type = type;
  return json(view(found));
};

const replaceRows: Handler = (ctx) => {
  const found = findTemplate(ctx, requireMember(ctx).companyId);
  found.rows = readRows(parseJson(ctx.raw));
  return json(view(found));
};

const remove: Handler = (ctx) => {
  const found = findTemplate(ctx, requireMember(ctx).companyId);
  const { store } = ctx.app;
  store.statementTemplates = store.statementTemplates.filter((t) => t !== found);
  return noContent();
};

export function statementTemplateRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId/statement-templates";
  return router
    .add("GET", base, list)
    .add("POST", base, create)
    .add("GET", `${base}/:id`, getOne)
    .add("PUT", `${base}/:id`, update)
    .add("PUT", `${base}/:id/rows`, replaceRows)
    .add("DELETE", `${base}/:id`, remove);
}
