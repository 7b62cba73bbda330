// Template rules: the types, the payload a form may be saved as, the variables' checks and
// categories, and which templates a search matches.
import { CreditCard, FileText, ShoppingCart, Tag, Users } from "lucide-react";
import type { LucideIcon } from "lucide-react";
import type { Account } from "../stores";
import type { EntryTemplate, TemplateLine, TemplateVariable } from "./types";
import { COLOURS } from "../../../kit/tokens";
import { BUILT_IN_VARIABLES, chartOf, evaluateFormula, unknownAccount } from "../quick/formula/evaluate";
import type { Refusal } from "../entries/manualLines";

export interface TemplateTypeInfo {
  key: string;
  label: string;
  icon: LucideIcon;
  color: string;
  emoji: string;
}

export const TEMPLATE_TYPES: readonly TemplateTypeInfo[] = [
  { key: "buy", label: "buy", icon: ShoppingCart, color: COLOURS.blue600, emoji: "📦" },
  { key: "sell", label: "Vente", icon: Tag, color: COLOURS.success, emoji: "💼" },
  { key: "payment", label: "Règlement", icon: CreditCard, color: COLOURS.violet600, emoji: "💳" },
  { key: "salary", label: "Salaire", icon: Users, color: COLOURS.warning, emoji: "👤" },
  { key: "other", label: "Autre", icon: FileText, color: COLOURS.muted, emoji: "📋" },
];

export function templateTypeInfo(key: string): TemplateTypeInfo {
  return TEMPLATE_TYPES.find((type) => type.key === key) ?? TEMPLATE_TYPES[TEMPLATE_TYPES.length - 1]!;
}

export interface TemplateFormLine {
  type: "normal" | "debit" | "credit";
  debit: string;
  credit: string;
  isInput: boolean;
  expr: string;
  labelOverride: string;
}

export interface TemplateEditorForm {
  id?: string;
  name: string;
  description: string;
  icon: string;
  templateType: string;
  lines: TemplateFormLine[];
}

/**
 * What a formula line's formula is refused for whatever the amounts: naming an account the chart
 * lacks, or a step beyond the amounts held even on nil amounts (a chain of huge constants), as
 * quick entry refuses it. Its place from 1, with the account named.
 */
export type FormulaFault = { line: number; kind: "unknownAccount"; name: string } | { line: number; kind: "tooLarge" };

/** The first formula line refused whatever the amounts; null when none is (an account is checked only against a known chart). */
export function templateFormulaFault(lines: readonly TemplateFormLine[], chart: ReadonlySet<string> | null): FormulaFault | null {
  for (const [index, line] of lines.entries()) {
    if (line.type === "normal" || line.isInput) continue;
    const name = unknownAccount(line.expr, chart);
    if (name !== undefined) return { line: index + 1, kind: "unknownAccount", name };
    if (evaluateFormula(line.expr, {}, [], BUILT_IN_VARIABLES).fault === "tooLarge") return { line: index + 1, kind: "tooLarge" };
  }
  return null;
}

/** The fault as the refusal the editor shows: a too large step in the words quick entry uses. */
export function formulaFaultRefusal(fault: FormulaFault): Refusal {
  return fault.kind === "unknownAccount" ? { key: "templates.editor.unknownAccount", line: fault.line, name: fault.name } : { key: "quickForm.lineFault.tooLarge", line: fault.line };
}

export function buildTemplatePayload(form: TemplateEditorForm, id: string | undefined, accounts: readonly Account[]): EntryTemplate | null {
  if (!form.name.trim()) return null;
  // A formula on an account the company lacks would count it as 0 in every entry made from the
  // template, and one too large on nil amounts would stop every entry made from it.
  if (templateFormulaFault(form.lines, chartOf(accounts.map((account) => account.num)))) return null;
  const chart = new Set(accounts.map((account) => account.num));
  const usable = form.lines.filter((line) => {
    if (line.type === "normal") return false;
    const account = line[line.type].trim();
    return account !== "" && (chart.size === 0 || chart.has(account));
  });
  if (usable.length === 0 || !usable.some((line) => line.isInput)) return null;
  if (usable.some((line) => !line.isInput && !line.expr.trim())) return null;
  const lines: TemplateLine[] = usable.map((line, index) => ({
    account_num: line[line.type as "debit" | "credit"].trim(),
    side: line.type as "debit" | "credit",
    is_input: line.isInput,
    expr: line.isInput ? null : line.expr.trim(),
    label_override: line.labelOverride.trim() || null,
    sort_order: index,
  }));
  return {
    ...(id ? { id } : {}),
    name: form.name.trim(),
    description: form.description.trim() || null,
    icon: form.icon || "📋",
    template_type: form.templateType,
    lines,
  };
}

export const VARIABLE_NAME_PATTERN = /^_[A-Za-z][A-Za-z0-9_]*$/;
const VARIABLE_NUMBER = /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;

/** The number a variable's value text stands for, or null. */
export function variableNumber(text: string): number | null {
  const trimmed = text.trim();
  return VARIABLE_NUMBER.test(trimmed) ? Number(trimmed) : null;
}

export interface VariableRow {
  name: string;
  value: string;
}

export type RowStatus = "ok" | "duplicate" | "incomplete" | "empty";

const filled = (row: VariableRow) => row.name.trim() !== "" && row.value.trim() !== "";

export function rowStatuses(rows: readonly VariableRow[]): RowStatus[] {
  const names = rows.filter(filled).map((row) => row.name.trim());
  return rows.map((row) => {
    if (!row.name.trim() && !row.value.trim()) return "empty";
    const name = row.name.trim();
    if (filled(row) && names.filter((other) => other === name).length > 1) return "duplicate";
    if (filled(row) && VARIABLE_NAME_PATTERN.test(name) && variableNumber(row.value) !== null) return "ok";
    return "incomplete";
  });
}

/**
 * The rows to save, or null while the set may not be saved. The editor shows no description, so
 * each variable goes with the one the server holds under its name (none for a new name): a save
 * never blanks a stored description.
 */
export function variablesToSave(rows: readonly VariableRow[], stored: readonly TemplateVariable[]): TemplateVariable[] | null {
  const statuses = rowStatuses(rows);
  const kept = rows.filter(filled);
  if (kept.length === 0) return null;
  if (rows.some((row, index) => filled(row) && statuses[index] !== "ok")) return null;
  const descriptions = new Map(stored.map((variable) => [variable.name, variable.description]));
  return kept.map((row) => {
    const name = row.name.trim();
    return { name, value: variableNumber(row.value)!, description: descriptions.get(name) ?? null };
  });
}

/**
 * Of the variables to save, those this screen changed from what it was shown (`shown`): a new
 * name or another value. The others are left out, so a save never puts back a value someone else
 * has changed since.
 */
export function changedVariables(toSave: readonly TemplateVariable[], shown: readonly TemplateVariable[]): TemplateVariable[] {
  const values = new Map(shown.map((variable) => [variable.name, Number(variable.value)]));
  return toSave.filter((variable) => values.get(variable.name) !== variable.value);
}

export interface VariableCategory {
  label: string;
  color: string;
  background: string;
  border: string;
}

export function variableCategory(name: string): VariableCategory {
  const lower = name.toLowerCase();
  const has = (...words: string[]) => words.some((word) => lower.includes(word));
  if (has("tva", "tax", "vat")) return { label: "TVA", color: COLOURS.violet600, background: COLOURS.violet50, border: COLOURS.violet100 };
  if (has("rate", "taux")) return { label: "Taux", color: COLOURS.cyan600, background: COLOURS.cyan50, border: COLOURS.cyan100 };
  if (has("charge", "cotis")) return { label: "Charges", color: COLOURS.danger, background: COLOURS.dangerSurface, border: COLOURS.red200 };
  if (has("net", "salary", "sal")) return { label: "Salaire", color: COLOURS.warning, background: COLOURS.amber50, border: COLOURS.amber200 };
  return { label: "Autre", color: COLOURS.muted, background: COLOURS.subtle, border: COLOURS.border };
}

export function templateMatches(template: EntryTemplate, search: string, typeTab: string): boolean {
  if (typeTab !== "all" && template.template_type !== typeTab) return false;
  if (!search.trim()) return true;
  const wanted = search.toLowerCase();
  return (
    template.name.toLowerCase().includes(wanted) ||
    (template.description ?? "").toLowerCase().includes(wanted) ||
    template.template_type.includes(wanted) ||
    template.lines.some((line) => line.account_num.includes(wanted))
  );
}

/** Contained, or its characters in the same order with gaps allowed, ignoring case. */
export function selectorMatches(text: string, search: string): boolean {
  const haystack = text.toLowerCase();
  const needle = search.toLowerCase();
  if (haystack.includes(needle)) return true;
  let at = 0;
  for (const char of haystack) if (char === needle[at]) at++;
  return at === needle.length;
}

export function newTemplateLine(type: TemplateFormLine["type"] = "normal"): TemplateFormLine {
  return { type, debit: "", credit: "", isInput: true, expr: "", labelOverride: "" };
}

export function emptyTemplateForm(): TemplateEditorForm {
  return { name: "", description: "", icon: "📋", templateType: "other", lines: [newTemplateLine(), newTemplateLine()] };
}

export function templateToForm(template: EntryTemplate): TemplateEditorForm {
  const lines: TemplateFormLine[] = template.lines.map((line) => ({
    type: line.side,
    debit: line.side === "debit" ? line.account_num : "",
    credit: line.side === "credit" ? line.account_num : "",
    isInput: line.is_input,
    expr: line.expr ?? "",
    labelOverride: line.label_override ?? "",
  }));
  while (lines.length < 2) lines.push(newTemplateLine());
  return {
    id: template.id,
    name: template.name,
    description: template.description ?? "",
    icon: template.icon || "📋",
    templateType: template.template_type,
    lines,
  };
}

/** Typing an account into a line without side gives it that side and empties the other account. */
export function setTemplateAccount(line: TemplateFormLine, side: "debit" | "credit", value: string): TemplateFormLine {
  if (line.type === "normal" && value) return { ...line, type: side, [side]: value, [side === "debit" ? "credit" : "debit"]: "" };
  return { ...line, [side]: value };
}

export function switchTemplateSide(line: TemplateFormLine, side: "debit" | "credit"): TemplateFormLine {
  if (line.type === side) return line;
  const other = side === "debit" ? "credit" : "debit";
  const moved = line[other] && !line[side] ? { [side]: line[other], [other]: "" } : {};
  return { ...line, type: side, ...moved };
}

export function toggleTemplateMode(line: TemplateFormLine): TemplateFormLine {
  return line.isInput ? { ...line, isInput: false } : { ...line, isInput: true, expr: "" };
}

export function templateCellEditable(line: TemplateFormLine, col: number): boolean {
  if (col === 0) return line.type !== "credit";
  if (col === 1) return line.type !== "debit";
  if (col === 2 || col === 3) return line.type !== "normal";
  return line.type !== "normal" && !line.isInput;
}

export function firstTemplateCol(line: TemplateFormLine): number {
  for (const col of [0, 1, 2, 3, 4]) if (templateCellEditable(line, col)) return col;
  return 0;
}

export const isTemplateLineEmpty = (line: TemplateFormLine) => !line.debit && !line.credit && !line.expr && !line.labelOverride;
