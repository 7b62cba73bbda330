// @vitest-environment node
import { templateKey } from "../../../src/modules/ais/templates/templateKeys";
import {
  buildTemplatePayload,
  emptyTemplateForm,
  templateFormulaFault,
  newTemplateLine,
  rowStatuses,
  selectorMatches,
  setTemplateAccount,
  switchTemplateSide,
  templateMatches,
  templateToForm,
  toggleTemplateMode,
  variableCategory,
  variablesToSave,
  changedVariables,
} from "../../../src/modules/ais/templates/templateRules";
import type { TemplateEditorForm, TemplateFormLine } from "../../../src/modules/ais/templates/templateRules";
import type { Account } from "../../../src/modules/ais/stores";

const debit = (account: string, fields: Partial<TemplateFormLine> = {}): TemplateFormLine => ({ ...newTemplateLine("debit"), debit: account, ...fields });
const credit = (account: string, fields: Partial<TemplateFormLine> = {}): TemplateFormLine => ({ ...newTemplateLine("credit"), credit: account, ...fields });
const form = (lines: TemplateFormLine[], name = " Achat "): TemplateEditorForm => ({ ...emptyTemplateForm(), name, templateType: "buy", icon: "📦", lines });
const chart = ["600", "4456", "401"].map((num): Account => ({ num, name: num, name_ar: null, name_en: null, tier_types: null }));

describe("buildTemplatePayload", () => {
  const purchase = [debit("600"), debit("4456", { isInput: false, expr: " Amt(600) * _tva20 " }), credit("401", { isInput: false, expr: "@rest" })];

  it("keeps the usable lines in order, trimmed", () => {
    expect(buildTemplatePayload(form([...purchase, newTemplateLine()]), undefined, chart)).toEqual({
      name: "Achat",
      description: null,
      icon: "📦",
      template_type: "buy",
      lines: [
        { account_num: "600", side: "debit", is_input: true, expr: null, label_override: null, sort_order: 0 },
        { account_num: "4456", side: "debit", is_input: false, expr: "Amt(600) * _tva20", label_override: null, sort_order: 1 },
        { account_num: "401", side: "credit", is_input: false, expr: "@rest", label_override: null, sort_order: 2 },
      ],
    });
    expect(buildTemplatePayload(form(purchase), "t9", chart)!.id).toBe("t9");
  });

  it.each([
    ["a blank name", form(purchase, "  ")],
    ["formula lines only", form(purchase.slice(1))],
    ["a formula line without expression", form([debit("600"), credit("401", { isInput: false, expr: " " })])],
    ["only accounts outside the chart", form([debit("999"), credit("998")])],
  ])("gives nothing for %s", (_name, value) => {
    expect(buildTemplatePayload(value, undefined, chart)).toBeNull();
  });

  it("drops accounts outside the chart, keeps every account when the chart is empty", () => {
    const lines = [debit("600"), debit("999"), credit("401", { isInput: false, expr: "@rest" })];
    expect(buildTemplatePayload(form(lines), undefined, chart)!.lines.map((l) => l.account_num)).toEqual(["600", "401"]);
    expect(buildTemplatePayload(form(lines), undefined, [])!.lines).toHaveLength(3);
  });

  it("refuses a formula naming an account the chart lacks, and says which", () => {
    const lines = [debit("600"), debit("4456", { isInput: false, expr: "Amt(999)*0.19" }), credit("401", { isInput: false, expr: "@rest" })];
    expect(buildTemplatePayload(form(lines), undefined, chart)).toBeNull();
    expect(templateFormulaFault(lines, new Set(chart.map((account) => account.num)))).toEqual({ line: 2, kind: "unknownAccount", name: "999" });
    // Unknown only against a chart: with none known the formula is kept.
    expect(buildTemplatePayload(form(lines), undefined, [])!.lines[1]!.expr).toBe("Amt(999)*0.19");
    expect(templateFormulaFault(lines, null)).toBeNull();
    expect(templateFormulaFault(purchase, new Set(["600"]))).toBeNull();
  });

  it.each([
    ["a chain of forty 1e300 products", Array(40).fill("1e300").join("*"), { line: 2, kind: "tooLarge" }],
    ["a constant beyond the amounts held", "10000000000000", { line: 2, kind: "tooLarge" }],
    ["a rate on an amount", "Amt(600)*0.19", null],
    ["a division by an amount nil until typed", "1000/Amt(600)", null],
  ])("refuses %s the way quick entry does", (_name, expr, fault) => {
    const lines = [debit("600"), debit("4456", { isInput: false, expr }), credit("401", { isInput: false, expr: "@rest" })];
    expect(templateFormulaFault(lines, null)).toEqual(fault);
    expect(buildTemplatePayload(form(lines), undefined, chart) === null).toBe(fault !== null);
  });

  it("round-trips a template through the editor's form", () => {
    const payload = buildTemplatePayload(form(purchase), "t1", chart)!;
    expect(buildTemplatePayload(templateToForm(payload), payload.id, chart)).toEqual(payload);
    expect(templateToForm({ ...payload, lines: [payload.lines[0]!] }).lines).toHaveLength(2);
  });
});

describe("editor lines and keys", () => {
  it("512 typed as credit on a line without side makes it a credit line; d moves it over", () => {
    const line = setTemplateAccount({ ...newTemplateLine(), debit: "" }, "credit", "512");
    expect(line).toMatchObject({ type: "credit", credit: "512", debit: "" });
    expect(switchTemplateSide(line, "debit")).toMatchObject({ type: "debit", debit: "512", credit: "" });
  });

  it("switching a formula line to input empties its expression, and back leaves it empty", () => {
    const input = toggleTemplateMode(debit("4456", { isInput: false, expr: "1" }));
    expect(input).toMatchObject({ isInput: true, expr: "" });
    expect(toggleTemplateMode(input)).toMatchObject({ isInput: false, expr: "" });
  });

  const key = (lines: TemplateFormLine[], row: number, col: number, k: string, shift = false) =>
    templateKey({ lines, row, col, key: k, shift, shortcut: false, value: "", caretStart: 0, caretEnd: 0 });

  it.each([
    ["Space on the mode cell switches the mode in place", [debit("600"), credit("401")], 0, 3, " ", { focus: undefined }],
    ["ArrowDown on the last line adds a credit line with Shift", [debit("600"), credit("401")], 1, 1, "ArrowDown", { focus: { row: 2, col: 1 } }],
    ["ArrowUp lands on the line's side", [credit("401"), debit("600")], 1, 0, "ArrowUp", { focus: { row: 0, col: 1 } }],
    ["letters are refused in an account", [newTemplateLine(), newTemplateLine()], 0, 0, "x", { prevent: true }],
  ] as const)("%s", (_name, lines, row, col, k, expected) => {
    const outcome = key([...lines], row, col, k, k === "ArrowDown");
    expect({ focus: undefined, ...outcome }).toMatchObject(expected);
  });

  it("Space toggles and Enter toggles then moves", () => {
    expect(key([debit("600"), credit("401")], 0, 3, " ").lines![0]!.isInput).toBe(false);
    expect(key([debit("600"), credit("401")], 0, 3, "Enter").focus).toEqual({ row: 0, col: 4, mode: "select" });
  });
});

describe("variables", () => {
  it("two filled _tva20 rows block the save and both show !; a name without value is not saved", () => {
    const rows = [
      { name: "_tva20", value: "0.2" },
      { name: "_tva20", value: "0.19" },
      { name: "_x", value: "" },
    ];
    expect(rowStatuses(rows)).toEqual(["duplicate", "duplicate", "incomplete"]);
    expect(variablesToSave(rows, [])).toBeNull();
    expect(variablesToSave([rows[0]!, rows[2]!, { name: "", value: "" }], [])).toEqual([{ name: "_tva20", value: 0.2, description: null }]);
  });

  it.each([
    ["0.2abc", null],
    [" 1e3 ", [{ name: "_k", value: 1000, description: null }]],
    ["-.5", [{ name: "_k", value: -0.5, description: null }]],
  ])("value %j", (value, saved) => {
    expect(variablesToSave([{ name: "_k", value }], [])).toEqual(saved);
  });

  it("sends each variable with the description the server holds under its name, never null over it", () => {
    const stored = [
      { name: "_tva19", value: 0.19, description: "TVA taux normal" },
      { name: "_tap", value: 0.015, description: null },
      { name: "_old", value: 1, description: "Renamed away" },
    ];
    const rows = [
      { name: " _tva19 ", value: "0.2" },
      { name: "_tap", value: "0.015" },
      { name: "_new", value: "1" },
    ];
    expect(variablesToSave(rows, stored)).toEqual([
      { name: "_tva19", value: 0.2, description: "TVA taux normal" },
      { name: "_tap", value: 0.015, description: null },
      { name: "_new", value: 1, description: null },
    ]);
  });

  it("refuses names that do not start with an underscore and a letter", () => {
    expect(rowStatuses([{ name: "tva", value: "1" }, { name: "_1a", value: "1" }, { name: "_net_2", value: "1" }])).toEqual(["incomplete", "incomplete", "ok"]);
  });

  it.each([
    ["_tva20", "TVA"],
    ["_netRate", "Taux"],
    ["_chargeRate", "Taux"],
    ["_cotisation", "Charges"],
    ["_salBase", "Salaire"],
    ["_k", "Autre"],
  ])("%s is in %s", (name, label) => {
    expect(variableCategory(name).label).toBe(label);
  });
});

describe("template matches", () => {
  const template = { id: "1", name: "Achat TTC", description: "Fournitures", icon: "📦", template_type: "buy", lines: [{ account_num: "4011", side: "credit" as const, is_input: true, expr: null, label_override: null, sort_order: 0 }] };
  it.each([
    ["401", "all", true],
    ["fourn", "all", true],
    ["buy", "all", true],
    ["achat", "sell", false],
    ["  ", "buy", true],
    ["vente", "all", false],
  ])("%j on tab %s: %s", (search, tab, matches) => {
    expect(templateMatches(template, search, tab)).toBe(matches);
  });

  it("the chooser also matches letters in order", () => {
    expect(selectorMatches("Achat TTC", "atc")).toBe(true);
    expect(selectorMatches("Achat TTC", "cta")).toBe(false);
  });
});

describe("the variables a save sends", () => {
  const shown = [
    { name: "_tva9", value: 0.09, description: "TVA réduite" },
    { name: "_tap", value: 0.02, description: null },
  ];
  const v = (name: string, value: number, description: string | null = null) => ({ name, value, description });
  it.each([
    ["only the one changed, never the others shown", [v("_tva9", 0.09, "TVA réduite"), v("_tap", 0.015)], ["_tap"]],
    ["a new name", [v("_tva9", 0.09), v("_tap", 0.02), v("_irg", 0.1)], ["_irg"]],
    ["nothing when nothing changed", [v("_tva9", 0.09), v("_tap", 0.02)], []],
    ["a value put back to another", [v("_tva9", 0.19), v("_tap", 0.02)], ["_tva9"]],
  ])("%s", (_case, toSave, sent) => {
    expect(changedVariables(toSave, shown).map((variable) => variable.name)).toEqual(sent);
  });
});
