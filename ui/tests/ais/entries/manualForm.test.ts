// @vitest-environment node
import { newEntryLine } from "../../../src/modules/ais/shared/constants";
import { gridKey } from "../../../src/modules/ais/entries/gridKeys";
import type { KeyInput } from "../../../src/modules/ais/entries/gridKeys";
import { buildEntryPayload, formRefusal, isFormReady, toggleSide, updateLine } from "../../../src/modules/ais/entries/manualLines";
import { accountNeedsTier, tierOptionsForAccount } from "../../../src/modules/ais/entries/tierRules";
import type { EntryFormLine } from "../../../src/modules/ais/entries/types";
import type { Account, Tier, TierType } from "../../../src/modules/ais/stores";

const L = (fields: Partial<EntryFormLine> = {}): EntryFormLine => ({ ...newEntryLine(), ...fields });
const debit = (account: string, amount = "") => L({ type: "debit", debit: account, amountDebit: amount });
const credit = (account: string, amount = "") => L({ type: "credit", credit: account, amountCredit: amount });
const key = (lines: EntryFormLine[], row: number, col: number, k: string, more: Partial<KeyInput> = {}) =>
  gridKey({ lines, row, col, key: k, shift: false, shortcut: false, value: "", caretStart: 0, caretEnd: 0, ...more });

describe("editing lines", () => {
  it("401 on a line without side makes a debit line named Fournisseurs; 512 clears its third party", () => {
    let lines = updateLine([L(), L()], 0, "debit", "401");
    expect(lines[0]).toMatchObject({ type: "debit", debit: "401", name: "Fournisseurs", credit: "" });
    lines = updateLine(lines, 0, "tier", "t1");
    expect(lines[0]!.tier).toBe("t1");
    lines = updateLine(lines, 0, "debit", "512");
    expect(lines[0]).toMatchObject({ name: "Banque", tier: "" });
  });

  it("a credit account on a line without side empties its debit side", () => {
    const [line] = updateLine([L({ amountDebit: "5" }), L()], 0, "credit", "530");
    expect(line).toMatchObject({ type: "credit", credit: "530", debit: "", amountDebit: "" });
  });

  it("choosing the other side moves the account and the amount", () => {
    const [line] = toggleSide([L({ type: "debit", debit: "401", amountDebit: "120", tier: "t1" }), L()], 0, "credit");
    expect(line).toMatchObject({ type: "credit", credit: "401", debit: "", amountCredit: "120", amountDebit: "", tier: "t1", name: "Fournisseurs" });
    const [moved] = toggleSide([L({ type: "debit", debit: "401", tier: "t1" })], 0, "credit");
    expect(moved!.tier).toBe("t1");
    const [cleared] = toggleSide([L({ type: "credit", credit: "512", amountCredit: "3" })], 0, "debit");
    expect(cleared).toMatchObject({ debit: "512", amountDebit: "3", tier: "" });
  });
});

describe("grid keys", () => {
  const three = [debit("626", "1"), credit("530", "1"), L()];

  it.each([
    ["Enter moves to the next cell", [L(), L()], 0, 1, "Enter", {}, { focus: { row: 0, col: 2, mode: "select" }, prevent: true }],
    ["Enter wraps to the next row", [L(), L()], 0, 4, "Enter", {}, { focus: { row: 1, col: 0, mode: "select" } }],
    ["Tab past the last cell goes nowhere", [L(), L()], 1, 4, "Tab", {}, { focus: undefined, prevent: true }],
    ["Shift+Tab goes back", [L(), L()], 1, 0, "Tab", { shift: true }, { focus: { row: 0, col: 4, mode: "select" } }],
    ["ArrowUp keeps the column on that line's side", [credit("530"), debit("626")], 1, 3, "ArrowUp", {}, { focus: { row: 0, col: 4 } }],
    ["ArrowDown goes to the row below, on its side", [debit("626"), credit("530")], 0, 0, "ArrowDown", {}, { focus: { row: 1, col: 1 } }],
    ["ArrowRight moves the caret inside the text", [debit("626", "150")], 0, 3, "ArrowRight", { value: "150", caretStart: 1, caretEnd: 1 }, { prevent: false }],
    ["ArrowRight at the text's end goes to the next cell's start", [debit("626", "150"), L()], 0, 3, "ArrowRight", { value: "150", caretStart: 3, caretEnd: 3 }, { focus: { row: 0, col: 4, mode: "start" } }],
    ["ArrowLeft at the start goes to the previous cell's end", [debit("626")], 0, 3, "ArrowLeft", { value: "1", caretStart: 0, caretEnd: 0 }, { focus: { row: 0, col: 2, mode: "end" } }],
    ["Shift+ArrowLeft in the first line's first cell goes to the label", [L(), L()], 0, 0, "ArrowLeft", { shift: true }, { toLabel: true }],
    ["letters are refused in an account cell", [L(), L()], 0, 0, "x", {}, { prevent: true }],
    ["digits pass in an account cell", [L(), L()], 0, 0, "7", {}, { prevent: false }],
    ["a comma passes in an amount cell", [debit("626")], 0, 3, ",", {}, { prevent: false }],
    ["a comma is refused in an account cell", [L(), L()], 0, 1, ",", {}, { prevent: true }],
    ["+ is never typed", [L(), L()], 0, 0, "+", {}, { prevent: true, lines: undefined }],
    ["d on a debit line does nothing", [debit("626"), L()], 0, 0, "d", {}, { prevent: true, lines: undefined }],
    ["c on a credit line does nothing", [credit("530"), L()], 0, 1, "C", {}, { prevent: true, lines: undefined }],
    ["Shift+Backspace keeps two lines", [L(), L()], 1, 0, "Backspace", { shift: true }, { prevent: true, lines: undefined }],
    ["Backspace in a non-empty field deletes as usual", three, 2, 0, "Backspace", { value: "4" }, { prevent: false, lines: undefined }],
    ["Ctrl+V in an amount cell is the field's own paste", [debit("626")], 0, 3, "v", { shortcut: true }, { prevent: false, lines: undefined }],
    ["Ctrl+C in an account cell copies, leaving the side", [debit("626"), L()], 0, 0, "c", { shortcut: true }, { prevent: false, lines: undefined }],
  ] as const)("%s", (_name, lines, row, col, k, more, expected) => {
    expect({ lines: undefined, focus: undefined, toLabel: undefined, ...key([...lines], row, col, k, more) }).toMatchObject(expected);
  });

  it("ArrowDown on the last row adds a debit line, with Shift a credit line, focus on its side", () => {
    const plain = key([L(), L()], 1, 1, "ArrowDown");
    expect(plain.lines?.map((l) => l.type)).toEqual(["normal", "normal", "debit"]);
    expect(plain.focus).toEqual({ row: 2, col: 0, mode: "select" });
    const shifted = key([L(), L()], 1, 3, "ArrowDown", { shift: true });
    expect(shifted.lines?.at(-1)!.type).toBe("credit");
    expect(shifted.focus).toEqual({ row: 2, col: 4, mode: "select" });
  });

  it("Backspace in an empty line of three removes it, the focus going to the row above", () => {
    const outcome = key([...three], 2, 0, "Backspace");
    expect(outcome.lines).toHaveLength(2);
    expect(outcome.focus).toEqual({ row: 1, col: 0, mode: "select" });
    expect(key([...three], 0, 3, "Backspace", { shift: true }).focus).toEqual({ row: 0, col: 3, mode: "select" });
  });

  it("c in an account cell moves 401 and its amount to the credit side", () => {
    const outcome = key([debit("401", "75"), L()], 0, 0, "c");
    expect(outcome.lines![0]).toMatchObject({ type: "credit", credit: "401", amountCredit: "75", debit: "" });
    expect(outcome.focus).toEqual({ row: 0, col: 1, mode: "select" });
    expect(key([L({ debit: "6" }), L()], 0, 1, "d").focus).toEqual({ row: 0, col: 0, mode: "select" });
  });

  it("- and + flip the sign with the caret following", () => {
    const minus = key([debit("626", "150")], 0, 3, "-", { value: "150", caretStart: 3, caretEnd: 3 });
    expect(minus.lines![0]!.amountDebit).toBe("-150");
    expect(minus.focus).toEqual({ row: 0, col: 3, mode: { caret: 4 } });
    const plus = key(minus.lines!, 0, 3, "+", { value: "-150", caretStart: 4, caretEnd: 4 });
    expect(plus.lines![0]!.amountDebit).toBe("150");
    expect(plus.focus!.mode).toEqual({ caret: 3 });
    expect(key([debit("626", "150")], 0, 0, "-")).toEqual({ prevent: true });
  });
});

describe("readiness and the payload", () => {
  const form = (label: string, lines: EntryFormLine[]) => ({ date: "2026-03-15", label, lines });

  it.each([
    ["100,5 against 100.50", "x", [debit("626", "100,5"), credit("530", "100.50")], true],
    ["10.4 + 10.4 against 20.8", "x", [debit("626", "10.4"), debit("627", "10.4"), credit("530", "20.8")], true],
    ["1,234.5 against 1234.50", "x", [debit("626", "1,234.5"), credit("530", "1234.50")], true],
    ["a blank label", "  ", [debit("626", "1"), credit("530", "1")], false],
    ["a cent apart", "x", [debit("626", "1.01"), credit("530", "1")], false],
  ])("%s", (_name, label, lines, ready) => {
    expect(isFormReady(form(label, lines))).toBe(ready);
  });

  it("names the refusal: the label first", () => {
    expect(formRefusal(form("", [debit("626", "1,234.5")]))).toEqual({ key: "entryForm.validation.noLabel" });
    expect(formRefusal(form("x", [debit("626", "1,234.5")]))).toEqual({ key: "entryForm.validation.unbalanced" });
  });

  it.each([
    // Balanced in the totals, yet the erased account would leave the entry unbalanced.
    ["an amount whose account was erased", [debit("626", "100"), credit("", "100")], { key: "entryForm.lineFault.noAccount", line: 2 }],
    ["an amount on a line without side or account", [debit("626", "3"), credit("530", "3"), L({ amountCredit: "3" })], { key: "entryForm.lineFault.noAccount", line: 3 }],
    ["an amount beyond the centimes held", [debit("626", "10000000000000"), credit("530", "10000000000000")], { key: "entryForm.lineFault.tooLarge", line: 1 }],
    ["1e21 written out", [debit("626", "1000000000000000000000"), credit("530", "1")], { key: "entryForm.lineFault.tooLarge", line: 1 }],
    ["the largest amount held", [debit("626", "9999999999999.99"), credit("530", "9999999999999,99")], null],
    // What a cell shows is what is saved: no rounding, no text counted as 0.
    ["a third decimal", [debit("626", "0.34"), credit("530", "0.335")], { key: "entryForm.lineFault.decimals", line: 2 }],
    ["two points", [debit("626", "1.2.3"), credit("530", "1.23")], { key: "entryForm.lineFault.unreadable", line: 1 }],
    ["commas out of place", [debit("626", "12,34,567.00"), credit("530", "1234567")], { key: "entryForm.lineFault.unreadable", line: 1 }],
    ["999,999,999.99 with grouping commas", [debit("626", "999,999,999.99"), credit("530", "999999999.99")], null],
    ["1 234,50 with grouping spaces", [debit("626", "1 234,50"), credit("530", "1,234.50")], null],
    ["an account with no amount yet", [debit("626", "5"), credit("530", "5"), debit("627", "")], null],
    ["a zero amount with no account", [debit("626", "5"), credit("530", "5"), L({ amountDebit: "0" })], null],
  ])("refuses on its line %s", (_name, lines, refusal) => {
    expect(formRefusal(form("x", lines))).toEqual(refusal);
    expect(isFormReady(form("x", lines))).toBe(refusal === null);
  });

  const chart = new Set(["512", "530", "626"]);
  it.each([
    ["an account the chart lacks, on the line that has it", [debit("626", "100"), credit("5126", "100")], chart, { key: "entryForm.lineFault.unknownAccount", line: 2, name: "5126" }],
    ["the same account once corrected", [debit("626", "100"), credit("512", "100")], chart, null],
    ["an unknown account typed before its amount", [debit("626", "5"), credit("530", "5"), debit("999")], chart, { key: "entryForm.lineFault.unknownAccount", line: 3, name: "999" }],
    ["an unknown account while the chart is not loaded", [debit("626", "100"), credit("5126", "100")], null, null],
    ["an empty line", [debit("626", "5"), credit("530", "5"), L()], chart, null],
    // An amount no one can read is said first: it is what the user typed last on that line.
    ["an unreadable amount on an unknown account", [debit("626", "1"), credit("5126", "1.2.3")], chart, { key: "entryForm.lineFault.unreadable", line: 2 }],
  ])("checks the accounts against the chart: %s", (_name, lines, known, refusal) => {
    expect(formRefusal(form("x", lines), known)).toEqual(refusal);
    expect(isFormReady(form("x", lines), known)).toBe(refusal === null);
  });

  it("sends grouped amounts as they show", () => {
    const result = buildEntryPayload(form("x", [debit("626", "999,999,999.99"), credit("530", "999\u202f999\u202f999,99")]), []);
    expect(result.ok && result.payload.lines.map((line) => [line.debit, line.credit])).toEqual([
      [999999999.99, 0],
      [0, 999999999.99],
    ]);
  });

  it("sends the kept lines rounded to the cent, sample third parties as null", () => {
    const lines = [debit("626", "100,5"), credit("530", "97.5"), L({ type: "credit", amountCredit: "3" })];
    expect(isFormReady(form("x", lines))).toBe(false);
    expect(buildEntryPayload(form("x", lines), [])).toMatchObject({ ok: false, reason: "unbalanced" });
    const ok = buildEntryPayload(form("Timbres ", [debit("626", "100,5"), { ...credit("401", "100.50"), tier: "F001" }, { ...credit("411", "0"), tier: "uuid-1" }]), [
      { id: "d1", title: "Facture.pdf", urls: { full: "/x/full" } } as never,
    ]);
    expect(ok).toEqual({
      ok: true,
      payload: {
        date: "2026-03-15",
        label: "Timbres ",
        entry_source: "manual",
        lines: [
          { account_num: "626", debit: 100.5, credit: 0, tier_id: null, label: null, sort_order: 0 },
          { account_num: "401", debit: 0, credit: 100.5, tier_id: null, label: null, sort_order: 1 },
          { account_num: "411", debit: 0, credit: 0, tier_id: "uuid-1", label: null, sort_order: 2 },
        ],
        dms_refs: [{ id: "d1", text: "Facture.pdf", url: "/x/full" }],
      },
    });
    expect(Object.keys((ok as { payload: object }).payload)).toEqual(["date", "label", "entry_source", "lines", "dms_refs"]);
  });
});

describe("third-party rules", () => {
  const type = (id: string, default_account: string | null, extra: Partial<TierType> = {}): TierType => ({
    id,
    code: id.toUpperCase(),
    name: `Type ${id}`,
    name_ar: null,
    name_en: null,
    color: "#2563eb",
    default_account,
    ...extra,
  });
  const account = (num: string, tier_types: string[] | null = null): Account => ({ num, name: `Compte ${num}`, name_ar: null, name_en: null, tier_types });
  const tier = (id: string, tier_type_id: string, is_active = true) => ({ id, name: `Tiers ${id}`, ref_code: `R${id}`, tier_type_id, is_active }) as Tier;

  it.each([
    ["nothing loaded: the built-in prefixes", [], [], "411", true],
    ["nothing loaded: 512", [], [], "512", false],
    ["the chart lists types", [], [account("512", ["bank"])], "512", true],
    ["types loaded, a default account begins the number", [type("sup", "401")], [], "4011", true],
    ["types loaded, none begins 411, chart lists none", [type("sup", "401")], [account("411")], "411", false],
    ["an empty account", [], [], "", false],
  ])("%s", (_name, types, accounts, num, needs) => {
    expect(accountNeedsTier(types, accounts, num)).toBe(needs);
  });

  it("offers the chart's types, else the default accounts', else the samples", () => {
    const types = [type("sup", "401"), type("cli", "411", { color: null })];
    const tiers = [tier("1", "sup"), tier("2", "cli"), tier("3", "sup", false)];
    expect(tierOptionsForAccount(types, tiers, [account("467", ["cli"])], "467").map((o) => o.id)).toEqual(["2"]);
    expect(tierOptionsForAccount(types, tiers, [], "4011")).toEqual([
      { id: "1", name: "Tiers 1", ref: "R1", typeName: "Type sup", typeColor: "#2563eb", typeCode: "SUP" },
    ]);
    expect(tierOptionsForAccount(types, tiers, [], "4111")[0]!.typeColor).toBe("#6b7280");
    expect(tierOptionsForAccount([], [], [], "411").map((o) => o.ref)).toEqual(["C001", "C002", "C003", "C004", "C005", "C006"]);
    expect(tierOptionsForAccount(types, tiers, [], "")).toEqual([]);
  });
});
