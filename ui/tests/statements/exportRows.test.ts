// @vitest-environment node
import { buildBalanceSheet } from "../../src/modules/ais/statements/books/balanceSheet";
import { buildIncomeStatement } from "../../src/modules/ais/statements/books/incomeStatement";
import { ledgerSummaryRows, ledgerSummaryTotals } from "../../src/modules/ais/statements/books/ledgerSummary";
import { bilanExport, journalExport, ledgerSummaryExport, tcrExport, tierExport, trialBalanceExport } from "../../src/modules/ais/statements/views/exportRows";

const row = (account_num: string, d: number, c: number) => ({
  account_num,
  account_name: `C${account_num}`,
  total_debit: d,
  total_credit: c,
  solde_debit: Math.max(0, d - c),
  solde_credit: Math.max(0, c - d),
});
const rows = [row("215", 1000, 0), row("2815", 0, 100), row("512", 400, 0), row("101", 0, 1000), row("700", 0, 500), row("600", 200, 0)];

describe("view exports", () => {
  it("writes the balance sheet side by side with its totals and the result line", () => {
    const sheet = buildBalanceSheet(rows, [], { lang: "ar", hideEmpty: false, calcResult: true, yearRows: rows })!;
    const out = bilanExport(sheet, "2026-12-31", "ar");
    expect([out.filename, out.sheetName, out.reportLabel, out.period]).toEqual(["Bilan_2026-12-31", "Bilan", "الميزانية العمومية", "بتاريخ: 2026-12-31"]);
    expect(out.rows.map((r) => [r.type, ...r.values])).toEqual([
      ["section", "الأصول"],
      ["section", "الأصول غير الجارية"],
      ["data", "  215  C215", 1000, 100, 900],
      ["section", "الخزينة وما يعادلها"],
      ["data", "  512  C512", 400, 0, 400],
      ["total", "مجموع الأصول", "", "", 1300],
      ["blank"],
      ["section", "الخصوم وحقوق الملكية"],
      ["section", "رؤوس الأموال الخاصة"],
      ["data", "  101  C101", "", "", 1000],
      ["data", "  12  نتيجة الدورة", "", "", 300],
      ["total", "مجموع الخصوم", "", "", 1300],
    ]);
  });

  it("writes every income-statement line with its formula, line 10 as the total", () => {
    const out = tcrExport(buildIncomeStatement(rows, [], "fr"), "2026-01-01", "2026-12-31", "fr");
    expect(out.rows.find((r) => r.values[0] === "    700  C700")?.values[1]).toBe(500);
    expect(out.rows.filter((r) => r.type === "total").map((r) => r.values)).toEqual([["LIGNE 10  Résultat net de l'exercice  (L8 + L9)", 300]]);
    expect(out.rows.filter((r) => r.type === "subhead")).toHaveLength(9);
  });

  it("keeps the trial balance's totals whatever the search kept", () => {
    const totals = { total_debit: 9, total_credit: 9, solde_debit: 8, solde_credit: 8 };
    const out = trialBalanceExport({ totals }, rows.slice(0, 2), "2026-06-30", "en");
    expect(out.rows.map((r) => r.values[0])).toEqual(["215", "2815", ""]);
    expect(out.rows.at(-1)!.values).toEqual(["", "TOTALS", 9, 9, 8, 8]);
  });

  it("writes each journal entry as a head row and its lines", () => {
    const out = journalExport(
      [{ date: "2026-03-10", ref_code: null, label: "Vente", entry_type: "sell", lines: [{ account_num: "411", debit: 119, credit: 0 }] }],
      "2026-01-01",
      "2026-12-31",
      "fr",
    );
    expect(out.rows.map((r) => [r.type, ...r.values])).toEqual([
      ["subhead", "2026-03-10", "", "Vente", "Vente", "", "", "", ""],
      ["data", "", "", "", "", "411", "", 119, 0],
    ]);
    expect(out.columns.map((c) => [c.width, c.isNum])).toEqual([[14, false], [14, false], [36, false], [14, false], [14, false], [30, false], [18, true], [18, true]]);
  });
});

describe("general ledger summary and third parties", () => {
  it("totals the kept own rows once, a parent's own postings included, listing aggregates too", () => {
    const all = ledgerSummaryRows([{ ...row("21", 1000, 0), is_aggregate: true }, row("21", 200, 0), row("215", 800, 0), row("512", 0, 1000)], []);
    expect(all.map((r) => [r.account_num, r.is_aggregate ?? false])).toEqual([["21", true], ["21", false], ["215", false], ["512", false]]);
    expect(ledgerSummaryTotals(all)).toEqual({ opening: 0, debit: 1000, credit: 1000, closing: 0 });
    expect(ledgerSummaryTotals(all.slice(0, 2))).toEqual({ opening: 0, debit: 200, credit: 0, closing: 200 });
  });

  // Balances at the period's end (all postings up to it) against the period's own movements.
  const atEnd = [row("101", 0, 500000), row("512", 520000, 30000), row("411", 0, 0), row("401", 0, 20000)];
  const period = [row("512", 20000, 30000), row("401", 0, 20000)];
  it.each([
    ["capital held but not moved: its opening is its closing", "101", { opening: -500000, debit: 0, credit: 0, closing: -500000 }],
    ["moved and held: opening = closing − the period's net", "512", { opening: 500000, debit: 20000, credit: 30000, closing: 490000 }],
    ["opened in the period", "401", { opening: 0, debit: 0, credit: 20000, closing: -20000 }],
  ])("the summary lists %s", (_name, account, figures) => {
    expect(ledgerSummaryRows(period, atEnd).find((r) => r.account_num === account)).toMatchObject(figures);
  });

  it("leaves out an account with nothing at either date and no movement, and its totals tie", () => {
    const rows = ledgerSummaryRows(period, atEnd);
    expect(rows.map((r) => r.account_num)).toEqual(["101", "401", "512"]);
    const totals = ledgerSummaryTotals(rows);
    expect(totals).toEqual({ opening: 0, debit: 20000, credit: 50000, closing: -30000 });
    expect(totals.closing).toBe(totals.opening + totals.debit - totals.credit);
  });

  it("exports the same columns as the screen", () => {
    const rows = ledgerSummaryRows(period, atEnd);
    const out = ledgerSummaryExport(rows, ledgerSummaryTotals(rows), "2026-02-01", "2026-02-28", "en");
    expect(out.columns.map((c) => c.header)).toEqual(["Acct N°", "Name", "Opening balance", "Debit", "Credit", "Closing balance"]);
    expect(out.rows.map((r) => r.values)).toEqual([
      ["101", "C101", -500000, 0, 0, -500000],
      ["401", "C401", 0, 0, 20000, -20000],
      ["512", "C512", 500000, 20000, 30000, 490000],
      ["", "TOTALS", 0, 20000, 50000, -30000],
    ]);
  });

  const type = (id: string, code: string, name: string) => ({ id, code, name, name_ar: null, name_en: `${name} EN`, color: null, default_account: null });
  const tier = (tier_id: string, tier_type_id: string) => ({
    tier_id,
    ref_code: `00${tier_id}`,
    name: `Tiers ${tier_id}`,
    tier_type_id,
    total_debit: 10,
    total_credit: 0,
    solde_debit: 10,
    solde_credit: 0,
  });

  it("exports one sheet per type with rows, then all; codes that cut alike stay apart", () => {
    const long = "X".repeat(40);
    const types = [type("1", `${long}A`, "Clients"), type("2", `${long}B`, "Fournisseurs"), type("3", "BNQ", "Banques")];
    const tiers = [tier("1", "1"), tier("2", "2"), tier("3", "1")];
    const out = tierExport(tiers, tiers, types, "all", "2026-01-01", "2026-12-31", "fr");
    expect(out.filename).toBe("BalanceTiers_ALL_2026-01-01_2026-12-31");
    expect(out.sheets.map((s) => [s.sheetName.length, s.reportLabel, s.rows.length])).toEqual([
      [31, "Balance des Tiers — Clients", 3],
      [31, "Balance des Tiers — Fournisseurs", 2],
      [4, "Balance des Tiers — Tous", 4],
    ]);
    const one = tierExport(tiers, tiers.slice(0, 1), types, "2", "2026-01-01", "2026-12-31", "en");
    expect([one.filename.startsWith(`BalanceTiers_${long}B_`), one.sheets[0]!.reportLabel]).toEqual([true, "Third-Party Balance — Fournisseurs EN"]);
  });
});
