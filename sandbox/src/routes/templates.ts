// Entry templates and the company's formula variables.
import { requireMember, requirePermission } from "../auth/guard.js";
import { booksOf } from "../books/companyBooks.js";
import { json, noContent, type Ctx, type Handler } from "../context.js";
import type { EntryTemplateLineRecord, EntryTemplateRecord, TemplateVariableRecord } from "../data/types.js";
import { asObject, parseJson } from "../http/body.js";
import { badRequest, notFound } from "../http/errors.js";
import type { Router } from "../http/router.js";

const VARIABLE_NAME = /^_[A-Za-z][A-Za-z0-9_]*$/;

function companyOf(ctx: Ctx, permission: string): string {
  const member = requireMember(ctx);
  requirePermission(member, permission);
  return member.companyId;
}

function templatesOf(ctx: Ctx, companyId: string): EntryTemplateRecord[] {
  const all = ctx.app.store.entryTemplates.templates;
  return (all[companyId] ??= []);
}

function variablesOf(ctx: Ctx, companyId: string): TemplateVariableRecord[] {
  const all = ctx.app.store.entryTemplates.variables;
  return (all[companyId] ??= []);
}

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** The template a body describes, refused as the editor would refuse it. */
function readTemplate(ctx: Ctx, companyId: string, body: Record<string, unknown>, id: string): EntryTemplateRecord {
  const name = text(body.name);
  if (!name) throw badRequest("name is required");
  if (!Array.isArray(body.lines) || body.lines.length === 0) throw badRequest("A template needs at least one line");
  const chart = new Set(booksOf(ctx.app.store, companyId).accounts.map((account) => account.num));
  const lines: EntryTemplateLineRecord[] = body.lines.map((item, index) => {
    const line = asObject(item);
    const account = text(line.account_num);
    if (!/^\d+$/.test(account)) throw badRequest("account_num must be digits");
    if (!chart.has(account)) throw badRequest(`Account ${account} is not in the chart of accounts`);
    if (line.side !== "debit" && line.side !== "credit") throw badRequest("side must be debit or credit");
    const isInput = line.is_input === true;
    const expr = isInput ? null : text(line.expr);
    if (!isInput && !expr) throw badRequest("A formula line needs an expression");
    return {
      account_num: account,
      side: line.side,
      is_input: isInput,
      expr: expr || null,
      label_override: text(line.label_override) || null,
      sort_order: typeof line.sort_order === "number" ? line.sort_order : index,
    };
  });
  if (!lines.some((line) => line.is_input)) throw badRequest("A template needs an input line");
  return {
    id,
    name,
    description: text(body.description) || null,
    icon: text(body.icon) || "📋",
    template_type: text(body.template_type) || "other",
    lines: lines.sort((a, b) => a.sort_order - b.sort_order),
  };
}

function templateAt(ctx: Ctx, companyId: string): { list: EntryTemplateRecord[]; index: number } {
  const list = templatesOf(ctx, companyId);
  const index = list.findIndex((template) => template.id === ctx.params.id);
  if (index < 0) throw notFound("Template not found");
  return { list, index };
}

const listTemplates: Handler = (ctx) => json(templatesOf(ctx, companyOf(ctx, "templates:read")));

const createTemplate: Handler = (ctx) => {
  const companyId = companyOf(ctx, "templates:create");
  const template = readTemplate(ctx, companyId, asObject(parseJson(ctx.raw)), `tpl-${ctx.app.store.newId()}`);
  templatesOf(ctx, companyId).push(template);
  return json(template, 201);
};

const updateTemplate: Handler = (ctx) => {
  const companyId = companyOf(ctx, "templates:update");
  const { list, index } = templateAt(ctx, companyId);
  list[index] = readTemplate(ctx, companyId, asObject(parseJson(ctx.raw)), list[index]!.id);
  return json(list[index]);
};

const deleteTemplate: Handler = (ctx) => {
  const { list, index } = templateAt(ctx, companyOf(ctx, "templates:delete"));
  list.splice(index, 1);
  return noContent();
};

function readVariable(value: unknown): TemplateVariableRecord {
  const body = asObject(value);
  const name = text(body.name);
  if (!VARIABLE_NAME.test(name)) throw badRequest("name must look like _name");
  if (typeof body.value !== "number" || !Number.isFinite(body.value)) throw badRequest(`value of ${name} must be a number`);
  return { name, value: body.value, description: text(body.description) || null };
}

const listVariables: Handler = (ctx) => json(variablesOf(ctx, companyOf(ctx, "templates:read")));

// Adds and updates by name; a variable left out of the list is kept.
const bulkVariables: Handler = (ctx) => {
  const companyId = companyOf(ctx, "templates:update");
  const body = asObject(parseJson(ctx.raw));
  if (!Array.isArray(body.variables)) throw badRequest("variables must be a list");
  const incoming = body.variables.map(readVariable);
  const names = incoming.map((variable) => variable.name);
  if (new Set(names).size !== names.length) throw badRequest("Two variables share a name");
  const list = variablesOf(ctx, companyId);
  for (const variable of incoming) {
    const at = list.findIndex((existing) => existing.name === variable.name);
    if (at >= 0) list[at] = variable;
    else list.push(variable);
  }
  return json(list);
};

const createVariable: Handler = (ctx) => {
  const companyId = companyOf(ctx, "templates:create");
  const variable = readVariable(parseJson(ctx.raw));
  const list = variablesOf(ctx, companyId);
  if (list.some((existing) => existing.name === variable.name)) throw badRequest(`${variable.name} already exists`);
  list.push(variable);
  return json(variable, 201);
};

function variableAt(ctx: Ctx, companyId: string): { list: TemplateVariableRecord[]; index: number } {
  const list = variablesOf(ctx, companyId);
  const index = list.findIndex((variable) => variable.name === ctx.params.name);
  if (index < 0) throw notFound("Variable not found");
  return { list, index };
}

const updateVariable: Handler = (ctx) => {
  const companyId = companyOf(ctx, "templates:update");
  const { list, index } = variableAt(ctx, companyId);
  const body = asObject(parseJson(ctx.raw));
  list[index] = readVariable({ ...list[index], ...body, name: list[index]!.name });
  return json(list[index]);
};

const deleteVariable: Handler = (ctx) => {
  const { list, index } = variableAt(ctx, companyOf(ctx, "templates:delete"));
  list.splice(index, 1);
  return noContent();
};

export function templateRoutes<R extends Router<Handler>>(router: R): R {
  const base = "/api/v1/companies/:companyId";
  return router
    .add("GET", `${base}/templates`, listTemplates)
    .add("POST", `${base}/templates`, createTemplate)
    .add("PATCH", `${base}/templates/:id`, updateTemplate)
    .add("DELETE", `${base}/templates/:id`, deleteTemplate)
    .add("GET", `${base}/variables`, listVariables)
    .add("POST", `${base}/variables/bulk`, bulkVariables)
    .add("POST", `${base}/variables`, createVariable)
    .add("PATCH", `${base}/variables/:name`, updateVariable)
    .add("DELETE", `${base}/variables/:name`, deleteVariable);
}
