// @vitest-environment node
import { formulaVariables } from "../../../src/modules/ais/quick/formula/evaluate";
import { buildQuickEntryPayload, computeLineTotals, computeQuickLines, firstLineFault, sameButAmounts } from "../../../src/modules/ais/quick/quickLines";
import type { QuickEntryLine } from "../../../src/modules/ais/quick/quickLines";
import type { EntryTemplate } from "../../../src/modules/ais/templates/types";

const line = (account: string, type: "debit" | "credit", fields: Partial<QuickEntryLine> = {}): QuickEntryLine => ({
  account,
  type,
  tier: "",
  amountInput: "",
  amountComputed: 0,
  isInput: false,
  expr: "",
  labelOverride: "",
  ...fields,
});
const input = (account: string, type: "debit" | "credit", amountInput: string) => line(account, type, { isInput: true, amountInput });
const amounts = (lines: QuickEntryLine[]) => computeQuickLines(lines, []).map((l) => l.amountComputed);

describe("computing the lines", () => {
  it("601 = 1,000 gives 200 on 445 and the rest 1,200 on 401, balanced", () => {
    const lines = computeQuickLines([input("601", "debit", "1000"), line("445", "debit", { expr: "Amt(601) * _tva20" }), line("401", "credit", { expr: " @rest " })], []);
    expect(lines.map((l) => l.amountComputed)).toEqual([1000, 200, 1200]);
    expect(computeLineTotals(lines)).toEqual({ totalDebit: 1200, totalCredit: 1200, delta: 0, balanced: true });
  });

  it.each([
    ["a formula reads an input below it", [line("445", "debit", { expr: "Amt(601) * 0.2" }), input("601", "debit", "1000")], [200, 1000]],
    ["a formula reads a formula below it as of the first pass", [line("1", "debit", { expr: "Amt(2) + 1" }), line("2", "debit", { expr: "Amt(3) * 2" }), input("3", "debit", "5")], [1, 10, 5]],
    ["a formula reads a line below it by its place", [line("1", "debit", { expr: "line[1].amount * 2" }), input("2", "debit", "7")], [14, 7]],
    ["a formula reads the rest", [input("601", "debit", "100"), line("401", "credit", { expr: "@rest" }), line("9", "credit", { expr: "Amt(401) / 2" })], [100, 100, 50]],
    ["two rest lines both take the whole rest", [input("601", "debit", "100"), line("401", "credit", { expr: "@rest" }), line("402", "credit", { expr: "@rest" })], [100, 100, 100]],
    ["typed amounts: 1,5 and 1,234.5 and a lone minus", [input("1", "debit", "1,5"), input("2", "debit", "1,234.5"), input("3", "debit", "-")], [1.5, 1234.5, 0]],
    ["a later line of the same account replaces the earlier amount", [input("601", "debit", "1"), input("601", "debit", "2"), line("445", "debit", { expr: "Amt(601)" })], [1, 2, 2]],
  ])("%s", (_name, lines, expected) => {
    expect(amounts(lines)).toEqual(expected);
  });

  it("uses the trial balance's functions", () => {
    const rows = [{ account_num: "512", total_debit: 0, total_credit: 0, solde_debit: 2296000, solde_credit: 0 }];
    expect(computeQuickLines([line("512", "debit", { expr: "balance_solde(512)" })], rows)[0]!.amountComputed).toBe(2296000);
  });

  it.each([
    ["a credit note: negative charges give a negative rest on the credit side", [input("600", "debit", "-12,500.50"), line("4456", "debit", { expr: "Amt(600)*0.09" }), line("401", "credit", { expr: "@rest" })], [-12500.5, -1125.05, -13625.55], -13625.55],
    ["an invoice: the rest on the credit side", [input("600", "debit", "12,500.50"), line("4456", "debit", { expr: "Amt(600)*0.09" }), line("401", "credit", { expr: "@rest" })], [12500.5, 1125.05, 13625.55], 13625.55],
    ["a rest on the debit side of a negative credit", [input("706", "credit", "-500"), line("411", "debit", { expr: "@rest" })], [-500, -500], -500],
    ["a rest on the debit side takes credit minus debit", [input("706", "credit", "500"), input("627", "debit", "20"), line("411", "debit", { expr: "@rest" })], [500, 20, 480], 500],
  ])("%s, and the entry balances", (_name, lines, expected, total) => {
    const computed = computeQuickLines(lines, []);
    expect(computed.map((l) => l.amountComputed)).toEqual(expected);
    expect(computeLineTotals(computed)).toEqual({ totalDebit: total, totalCredit: total, delta: 0, balanced: true });
  });

  it("two rests leave the entry unbalanced", () => {
    const lines = computeQuickLines([input("601", "debit", "100"), line("401", "credit", { expr: "@rest" }), line("402", "credit", { expr: "@rest" })], []);
    expect(computeLineTotals(lines)).toMatchObject({ balanced: false, delta: 100 });
  });
});

describe("what a keystroke redraws", () => {
  it("keeps the lines whose amount stays as they are", () => {
    const first = computeQuickLines([input("601", "debit", "100"), line("9", "debit", { expr: "5" }), line("401", "credit", { expr: "@rest" })], []);
    const next = computeQuickLines([{ ...first[0]!, amountInput: "200" }, first[1]!, first[2]!], []);
    expect(next[1]).toBe(first[1]);
    expect(next[2]).not.toBe(first[2]);
    expect(next[2]!.amountComputed).toBe(205);
  });

  it.each([
    ["a typed amount", { amountInput: "12" }, true],
    ["a computed amount", { amountComputed: 12 }, true],
    ["a third party", { tier: "t1" }, false],
    ["an account", { account: "602" }, false],
    ["a side", { type: "credit" as const }, false],
    ["a formula", { expr: "Amt(601)" }, false],
    ["a label", { labelOverride: "Achat" }, false],
  ])("a change of %s leaves the line drawn alike: %s", (_name, change, alike) => {
    const before = input("601", "debit", "1");
    expect(sameButAmounts(before, { ...before, ...change })).toBe(alike);
  });
});

describe("lines that cannot be saved as they stand", () => {
  const vat = [input("600", "debit", "1000"), line("4456", "debit", { expr: "Amt(600)*_tva19" }), line("401", "credit", { expr: "@rest" })];
  const templates: EntryTemplate[] = [];
  const entry = (lines: QuickEntryLine[]) => ({ date: "2026-03-15", label: "Achat", templateId: "", lines });

  it("reads the company's variables, and a name the company lacks is the line's fault, never a silent 0", () => {
    const known = computeQuickLines(vat, [], formulaVariables([{ name: "_tva19", value: 0.19 }]));
    expect(known.map((l) => [l.amountComputed, l.fault])).toEqual([[1000, undefined], [190, undefined], [1190, undefined]]);
    const unknown = computeQuickLines(vat, []);
    expect(unknown[1]).toMatchObject({ amountComputed: 0, fault: { kind: "unknownName", name: "_tva19" } });
    expect(firstLineFault(unknown)).toEqual({ row: 1, fault: { kind: "unknownName", name: "_tva19" } });
    // The rest still balances what is left: only the fault stops the save.
    expect(computeLineTotals(unknown).balanced).toBe(true);
    expect(buildQuickEntryPayload(entry(unknown), templates)).toEqual({ ok: false, reason: "line" });
  });

  it.each([
    ["a typed amount", [input("600", "debit", "10000000000000"), line("401", "credit", { expr: "@rest" })], 0],
    ["a computed amount", [input("600", "debit", "1000"), line("4456", "debit", { expr: "Amt(600)*1e18" }), line("401", "credit", { expr: "@rest" })], 1],
  ])("%s beyond 9,999,999,999,999.99 is refused on its line", (_name, lines, row) => {
    const computed = computeQuickLines(lines, []);
    expect(firstLineFault(computed)).toEqual({ row, fault: { kind: "tooLarge" } });
    expect(buildQuickEntryPayload(entry(computed), templates)).toEqual({ ok: false, reason: "line" });
    expect(firstLineFault(computeQuickLines([input("600", "debit", "9999999999999.99")], []))).toBeNull();
  });

  it.each([
    ["0.335", "decimals"],
    ["1.2.3", "unreadable"],
    ["12,34,5", "unreadable"],
  ])("a typed %j is refused on its line (%s), never counted as another amount", (text, kind) => {
    const computed = computeQuickLines([input("600", "debit", text), line("401", "credit", { expr: "@rest" })], []);
    expect(firstLineFault(computed)).toEqual({ row: 0, fault: { kind } });
    expect(computed.map((l) => l.amountComputed)).toEqual([0, 0]);
    expect(buildQuickEntryPayload(entry(computed), templates)).toEqual({ ok: false, reason: "line" });
  });

  it.each([
    ["an account the chart lacks", "Amt(607)*0.19", { kind: "unknownAccount", name: "607" }],
    ["a trial-balance function on an account the chart lacks", "balance_solde(999)", { kind: "unknownAccount", name: "999" }],
    ["a division by an empty amount", "Amt(401)/Amt(600)", { kind: "notComputed" }],
    ["an account the chart lacks, said before the rest", "Amt(607)*", { kind: "unknownAccount", name: "607" }],
    ["a formula that is no arithmetic", "Amt(600)*", { kind: "notComputed" }],
    ["a chain of products past every amount", Array(40).fill("1e300").join("*"), { kind: "tooLarge" }],
  ])("%s (%s) is the line's fault, never a line left out", (_name, expr, fault) => {
    const chart = formulaVariables([], ["600", "4456", "401"]);
    const computed = computeQuickLines([input("600", "debit", ""), line("4456", "debit", { expr }), line("401", "credit", { expr: "@rest" })], [], chart);
    expect(computed[1]).toMatchObject({ amountComputed: 0, fault });
    expect(firstLineFault(computed)).toEqual({ row: 1, fault });
    expect(buildQuickEntryPayload(entry(computed), templates)).toEqual({ ok: false, reason: "line" });
  });

  it("a purchase whose VAT line names an account outside the chart cannot be saved without it", () => {
    const purchase = [input("600", "debit", "1000"), line("607", "debit", { expr: "Amt(600)*0.19" }), line("401", "credit", { expr: "@rest" })];
    const known = computeQuickLines(purchase, [], formulaVariables([], ["600", "607", "401"]));
    expect(known.map((l) => l.amountComputed)).toEqual([1000, 190, 1190]);
    const vatOnStranger = purchase.map((l, index) => (index === 1 ? { ...l, account: "4456", expr: "Amt(607)*0.19" } : l));
    const refused = computeQuickLines(vatOnStranger, [], formulaVariables([], ["600", "4456", "401"]));
    expect(refused[1]!.fault).toEqual({ kind: "unknownAccount", name: "607" });
    expect(computeLineTotals(refused).balanced).toBe(true);
    expect(buildQuickEntryPayload(entry(refused), templates)).toEqual({ ok: false, reason: "line" });
    // No chart known yet: nothing to check the account against.
    expect(computeQuickLines(vatOnStranger, [])[1]!.fault).toBeUndefined();
  });

  it("a typed 999,999,999.99 counts as it shows", () => {
    const computed = computeQuickLines([input("600", "debit", "999,999,999.99"), line("401", "credit", { expr: "@rest" })], []);
    expect(computed.map((l) => [l.amountComputed, l.fault])).toEqual([[999999999.99, undefined], [999999999.99, undefined]]);
  });

  it("a mended line drops its fault", () => {
    const faulty = computeQuickLines([input("600", "debit", "10000000000000")], []);
    const mended = computeQuickLines([{ ...faulty[0]!, amountInput: "1" }], []);
    expect(mended[0]).toMatchObject({ amountComputed: 1, fault: undefined });
  });
});

describe("the quick payload", () => {
  const templates: EntryTemplate[] = [{ id: "t1", name: "Achat", description: null, icon: "📦", template_type: "buy", lines: [] }];
  const computed = computeQuickLines(
    [
      input("600", "debit", "1000"),
      line("4456", "debit", { expr: "Amt(600) * 0.19", labelOverride: "TVA" }),
      line("626", "debit", { expr: "0" }),
      line("401", "credit", { expr: "@rest", tier: "B0C1E000-0000-4000-8000-000000000003" }),
    ],
    [],
  );
  const entry = { date: "2026-03-15", label: " Achat ", templateId: "t1", lines: computed };

  it("sends the non-zero lines with the template's type, cents and real third parties only", () => {
    expect(buildQuickEntryPayload(entry, templates)).toEqual({
      ok: true,
      payload: {
        date: "2026-03-15",
        label: " Achat ",
        ref_code: null,
        entry_type: "buy",
        entry_source: "quick",
        lines: [
          { account_num: "600", debit: 1000, credit: 0, tier_id: null, label: null, sort_order: 0 },
          { account_num: "4456", debit: 190, credit: 0, tier_id: null, label: "TVA", sort_order: 1 },
          { account_num: "401", debit: 0, credit: 1190, tier_id: "B0C1E000-0000-4000-8000-000000000003", label: null, sort_order: 2 },
        ],
      },
    });
  });

  it.each([
    ["a blank label", { ...entry, label: "  " }, "label"],
    ["no amounts", { ...entry, lines: computed.map((l) => ({ ...l, amountComputed: 0 })) }, "empty"],
    ["unbalanced", { ...entry, lines: computed.slice(0, 2) }, "unbalanced"],
  ])("refuses %s", (_name, value, reason) => {
    expect(buildQuickEntryPayload(value, templates)).toEqual({ ok: false, reason });
  });

  it("falls back to manual and never sends a sample id", () => {
    const withSample = { ...entry, templateId: "gone", lines: computed.map((l) => (l.account === "401" ? { ...l, tier: "F001" } : l)) };
    const result = buildQuickEntryPayload(withSample, templates);
    expect(result.ok && result.payload.entry_type).toBe("manual");
    expect(result.ok && result.payload.lines[2]!.tier_id).toBeNull();
  });
});
