// Pure rules of the template editor: rows ↔ sections, codes, kinds, readiness.
import type {
  RowKind,
  StatementTemplateForm,
  StatementTemplateItem,
  StatementTemplateRow,
  StatementTemplateSection,
} from "./templateTypes";
import { COLOURS } from "../../../kit/tokens";

export const REPORT_TYPES: Readonly<Record<string, { name: string; color: string }>> = {
  BILAN: { name: "Bilan", color: COLOURS.blue600 },
  TCR: { name: "Compte de résultat", color: COLOURS.success },
  G50: { name: "G50", color: COLOURS.warning },
};

export const OTHER_TYPE_COLOR = COLOURS.slate600;

export function reportTypeInfo(type: string): { name: string; color: string; known: boolean } {
  const known = REPORT_TYPES[type.toUpperCase()];
  return known ? { ...known, known: true } : { name: type, color: OTHER_TYPE_COLOR, known: false };
}

export const ROW_KINDS: Readonly<Record<RowKind, { name: string; badge: string; color: string }>> = {
  account: { name: "Compte", badge: "C", color: COLOURS.blue600 },
  total: { name: "Total", badge: "Σ", color: COLOURS.success },
  subtotal: { name: "Sous-tot", badge: "+", color: COLOURS.violet600 },
  text: { name: "Texte", badge: "T", color: COLOURS.slate400 },
};

export const FORMULA_FUNCTIONS = [
  { name: "@solde", shown: "@solde", hint: "Solde débit−crédit" },
  { name: "@debit", shown: "@débit", hint: "Total des débits" },
  { name: "@credit", shown: "@crédit", hint: "Total des crédits" },
  { name: "@classe", shown: "@classe", hint: "Toute une classe" },
] as const;

export function localId(): string {
  return Math.random().toString(36).slice(2, 9).padEnd(7, "0");
}

const FIRST_CALL = /@\w+\((\d+)\*?\)/;

/** The digits of the formula's first call, as "21" from "@solde(21*)". */
export function codeFromFormula(formula: string | null | undefined): string {
  return FIRST_CALL.exec(formula ?? "")?.[1] ?? "";
}

export function newTemplateItem(kind: RowKind = "account"): StatementTemplateItem {
  return { id: localId(), kind, code: "", label: "", formula: kind === "total" || kind === "subtotal" ? "#" : "" };
}

export function newTemplateSection(): StatementTemplateSection {
  return { id: localId(), title: "", rows: [newTemplateItem()] };
}

export function newTemplateForm(): StatementTemplateForm {
  return { name: "", description: "", report_type: "BILAN", sections: [{ ...newTemplateSection(), title: "ACTIF" }] };
}

const ITEM_COLORS: Record<Exclude<RowKind, "account">, string> = {
  text: COLOURS.slate400,
  total: COLOURS.success,
  subtotal: COLOURS.violet600,
};

export function sectionsToRows(sections: readonly StatementTemplateSection[], reportColor: string): StatementTemplateRow[] {
  const rows: StatementTemplateRow[] = [];
  for (const section of sections) {
    rows.push({ label: section.title, formula: "", color: reportColor, is_total: false, indent_level: 0, sort_order: rows.length });
    for (const item of section.rows) {
      rows.push({
        label: item.label,
        formula: item.formula,
        color: item.kind === "account" ? reportColor : ITEM_COLORS[item.kind],
        is_total: item.kind === "total" || item.kind === "subtotal",
        indent_level: 1,
        sort_order: rows.length,
      });
    }
  }
  return rows;
}

/** Rows in the order received; rows before the first title are dropped. */
export function rowsToSections(rows: readonly StatementTemplateRow[] | null | undefined): StatementTemplateSection[] {
  const sections: StatementTemplateSection[] = [];
  for (const row of rows ?? []) {
    if (row.indent_level === 0) {
      sections.push({ id: localId(), title: row.label, rows: [] });
      continue;
    }
    const open = sections.at(-1);
    if (!open) continue;
    const formula = row.formula ?? "";
    open.rows.push({
      id: localId(),
      kind: row.is_total ? "total" : formula !== "" ? "account" : "text",
      code: codeFromFormula(formula),
      label: row.label,
      formula,
    });
  }
  return sections.length > 0 ? sections : [{ id: localId(), title: "", rows: [newTemplateItem()] }];
}

const PLAIN_SOLDE = /^@solde\(\d+\*?\)$/;

/** An account item whose code changes; its formula follows when it is empty or a plain "@solde(..)". */
export function withCode(item: StatementTemplateItem, code: string): StatementTemplateItem {
  if (!/^\d*$/.test(code)) return item;
  if (item.formula !== "" && !PLAIN_SOLDE.test(item.formula)) return { ...item, code };
  return { ...item, code, formula: code === "" ? "" : `@solde(${code}*)` };
}

const KIND_CYCLE: Record<RowKind, RowKind> = { account: "subtotal", subtotal: "total", total: "text", text: "account" };

export function cycleKind(item: StatementTemplateItem): StatementTemplateItem {
  const kind = KIND_CYCLE[item.kind];
  const formula = (kind === "total" || kind === "subtotal") && !item.formula.startsWith("#") ? "#" : item.formula;
  return { ...item, kind, formula };
}

export interface FormCounts {
  sections: number;
  accounts: number;
  totals: number;
}

export function formCounts(form: StatementTemplateForm): FormCounts {
  const items = form.sections.flatMap((s) => s.rows);
  return {
    sections: form.sections.length,
    accounts: items.filter((i) => i.kind === "account").length,
    totals: items.filter((i) => i.kind === "total" || i.kind === "subtotal").length,
  };
}

export function isFormReady(form: StatementTemplateForm): boolean {
  if (form.name.trim() === "" || form.sections.length === 0) return false;
  if (form.sections.some((s) => s.title.trim() === "")) return false;
  return form.sections.some((s) => s.rows.some((i) => i.kind !== "text"));
}

/** Swaps the element at index with its neighbour; out-of-range moves change nothing. */
export function moveAt<T>(list: readonly T[], index: number, delta: -1 | 1): T[] {
  const other = index + delta;
  if (index < 0 || other < 0 || other >= list.length) return [...list];
  const copy = [...list];
  [copy[index], copy[other]] = [copy[other]!, copy[index]!];
  return copy;
}
