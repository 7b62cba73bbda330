// Readers of statement-template bodies; anything malformed answers 400.
import type { StatementTemplateRowRecord } from "../data/types.js";
import { badRequest } from "../http/errors.js";

const COLOUR = /^#[0-9a-fA-F]{6}$/;

function readRow(value: unknown, index: number): StatementTemplateRowRecord {
  const fail = (what: string) => badRequest(`rows[${index}]: ${what}`);
  if (typeof value !== "object" || value === null || Array.isArray(value)) throw fail("must be an object");
  const r = value as Record<string, unknown>;
  if (typeof r.label !== "string") throw fail("label must be a string");
  if (typeof r.formula !== "string") throw fail("formula must be a string");
  if (typeof r.color !== "string" || !COLOUR.test(r.color)) throw fail("color must be #rrggbb");
  if (typeof r.is_total !== "boolean") throw fail("is_total must be a boolean");
  if (r.indent_level !== 0 && r.indent_level !== 1) throw fail("indent_level must be 0 or 1");
  if (typeof r.sort_order !== "number" || !Number.isInteger(r.sort_order)) throw fail("sort_order must be an integer");
  return {
    label: r.label,
    formula: r.formula,
    color: r.color,
    is_total: r.is_total,
    indent_level: r.indent_level,
    sort_order: r.sort_order,
  };
}

export function readRows(value: unknown): StatementTemplateRowRecord[] {
  if (!Array.isArray(value)) throw badRequest("rows must be a list");
  return value.map(readRow);
}
