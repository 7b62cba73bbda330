// @vitest-environment node
import { BUILTIN_STATEMENT_TEMPLATES } from "../../src/modules/ais/statementTemplates/builtinTemplates";
import {
  codeFromFormula,
  cycleKind,
  isFormReady,
  newTemplateForm,
  newTemplateItem,
  rowsToSections,
  sectionsToRows,
  withCode,
} from "../../src/modules/ais/statementTemplates/templateRules";
import type { RowKind, StatementTemplateForm, StatementTemplateItem } from "../../src/modules/ais/statementTemplates/templateTypes";

const item = (kind: RowKind, formula = "", code = ""): StatementTemplateItem => ({ id: "x", kind, code, label: kind, formula });

describe("sectionsToRows", () => {
  it("numbers titles and items over the whole template", () => {
    const rows = sectionsToRows(
      [
        { id: "a", title: "ACTIF", rows: [item("account", "@solde(21*)", "21"), item("text")] },
        { id: "b", title: "PASSIF", rows: [item("account", "@credit(16*)"), item("subtotal", "#16"), item("total", "#16+40")] },
      ],
      "#2563eb",
    );
    expect(rows.map((r) => r.sort_order)).toEqual([0, 1, 2, 3, 4, 5, 6]);
    expect(rows.filter((r) => r.indent_level === 0).map((r) => [r.sort_order, r.color])).toEqual([
      [0, "#2563eb"],
      [3, "#2563eb"],
    ]);
    expect(rows.slice(1).filter((r) => r.indent_level === 1).map((r) => [r.color, r.is_total])).toEqual([
      ["#2563eb", false],
      ["#94a3b8", false],
      ["#2563eb", false],
      ["#7c3aed", true],
      ["#059669", true],
    ]);
    expect(Object.keys(rows[0]!)).toEqual(["label", "formula", "color", "is_total", "indent_level", "sort_order"]);
  });
});

describe("rowsToSections", () => {
  const r = (label: string, indent_level: number, formula: string, is_total = false) => ({
    label,
    formula,
    color: "#000000",
    is_total,
    indent_level,
    sort_order: 0,
  });

  it("reads kinds back: subtotal as total, empty formula as text, text with formula as account", () => {
    const [section] = rowsToSections([
      r("lost", 1, "@solde(9*)"),
      r("ACTIF", 0, ""),
      r("Sous", 1, "#21", true),
      r("Note", 1, ""),
      r("Banque", 1, "@debit(512*)"),
    ]);
    expect(section!.title).toBe("ACTIF");
    expect(section!.rows.map((i) => [i.kind, i.code, i.label])).toEqual([
      ["total", "", "Sous"],
      ["text", "", "Note"],
      ["account", "512", "Banque"],
    ]);
  });

  it.each([[[]], [null], [[r("orphan", 1, "@solde(1*)")]]])("gives one empty section for %j", (rows) => {
    const sections = rowsToSections(rows);
    expect(sections).toHaveLength(1);
    expect(sections[0]).toMatchObject({ title: "", rows: [{ kind: "account", code: "", label: "", formula: "" }] });
  });
});

describe("codes and kinds", () => {
  it.each([
    ["@solde(21*)", "21"],
    ["@classe(3)", "3"],
    ["#20+21", ""],
    ["@debit(40*) + @solde(5*)", "40"],
    ["", ""],
  ])("code of %s is %s", (formula, code) => {
    expect(codeFromFormula(formula)).toBe(code);
  });

  it.each([
    ["", "21", "@solde(21*)"],
    ["@solde(20*)", "21", "@solde(21*)"],
    ["@solde(20)", "21", "@solde(21*)"],
    ["@debit(40*)", "21", "@debit(40*)"],
    ["@solde(21*)", "", ""],
  ])("formula %j with code %j becomes %j", (formula, code, next) => {
    expect(withCode(item("account", formula), code)).toMatchObject({ code, formula: next });
  });

  it("refuses a code that is not all digits", () => {
    const before = item("account", "@solde(2*)", "2");
    expect(withCode(before, "2a")).toBe(before);
  });

  it.each([
    ["text", "", "account", ""],
    ["account", "@solde(20*)", "subtotal", "#"],
    ["subtotal", "#20", "total", "#20"],
    ["total", "#20", "text", "#20"],
  ] as const)("%s %j cycles to %s %j", (kind, formula, nextKind, nextFormula) => {
    expect(cycleKind(item(kind, formula))).toMatchObject({ kind: nextKind, formula: nextFormula });
  });
});

describe("readiness", () => {
  const ready = (): StatementTemplateForm => ({ ...newTemplateForm(), name: "Mon bilan" });
  it.each<[string, (f: StatementTemplateForm) => StatementTemplateForm, boolean]>([
    ["named with an account", (f) => f, true],
    ["blank name", (f) => ({ ...f, name: "   " }), false],
    ["no section", (f) => ({ ...f, sections: [] }), false],
    ["title of spaces", (f) => ({ ...f, sections: [{ ...f.sections[0]!, title: "  " }] }), false],
    ["only text items", (f) => ({ ...f, sections: [{ ...f.sections[0]!, rows: [newTemplateItem("text")] }] }), false],
    ["only a subtotal", (f) => ({ ...f, sections: [{ ...f.sections[0]!, rows: [newTemplateItem("subtotal")] }] }), true],
  ])("%s → %s", (_name, change, expected) => {
    expect(isFormReady(change(ready()))).toBe(expected);
  });
});

describe("built-in templates", () => {
  it.each([
    ["Bilan SCF Standard", 5, 20],
    ["TCR SCF Standard", 3, 11],
    ["G50 — Tableau mensuel", 1, 8],
  ])("%s has %i sections and %i items", (name, sections, items) => {
    const t = BUILTIN_STATEMENT_TEMPLATES.find((b) => b.name === name)!;
    expect(t.sections).toHaveLength(sections);
    expect(t.sections.flatMap((s) => s.rows)).toHaveLength(items);
    expect(sectionsToRows(t.sections, "#2563eb")).toHaveLength(sections + items);
  });
});
