// @vitest-environment node
import { buildBalanceSheet } from "../../src/modules/ais/statements/books/balanceSheet";
import type { BookBalanceRow } from "../../src/modules/ais/statements/books/bookRows";
import { buildIncomeStatement, netResultCentimes } from "../../src/modules/ais/statements/books/incomeStatement";

const moves = (account_num: string, total_debit: number, total_credit: number): BookBalanceRow => ({
  account_num,
  account_name: account_num,
  total_debit,
  total_credit,
  solde_debit: Math.max(0, total_debit - total_credit),
  solde_credit: Math.max(0, total_credit - total_debit),
});

// A trial balance of leaf accounts from journal lines [account, debit, credit].
function trialBalance(lines: [string, number, number][]): BookBalanceRow[] {
  const byAccount = new Map<string, [number, number]>();
  for (const [num, d, c] of lines) {
    const [td, tc] = byAccount.get(num) ?? [0, 0];
    byAccount.set(num, [td + Math.round(d * 100), tc + Math.round(c * 100)]);
  }
  return [...byAccount].map(([num, [d, c]]) => moves(num, d / 100, c / 100));
}

describe("buildIncomeStatement", () => {
  it("sums movements by group with their sign and skips 71 and 79", () => {
    const tcr = buildIncomeStatement(
      [moves("7061", 100, 500), moves("7100", 0, 900), moves("7900", 0, 900), moves("721", 300, 100), moves("600", 200, 0)],
      [],
      "fr",
    );
    expect(tcr.groups.get("70")!.sum).toBe(400);
    expect(tcr.groups.get("72")!.sum).toBe(-200);
    expect(tcr.lines[1]).toBe(200);
    expect(tcr.lines[2]).toBe(200);
    expect(tcr.lines[10]).toBe(0);
    expect(tcr.groups.get("70")!.rows).toEqual([{ num: "7061", name: "7061", amount: 400 }]);
  });

  it("derives every line", () => {
    const tcr = buildIncomeStatement(
      [
        moves("700", 0, 1000), moves("720", 0, 10), moves("730", 0, 20), moves("740", 0, 30),
        moves("600", 100, 0), moves("610", 50, 0), moves("620", 25, 0),
        moves("630", 200, 0), moves("640", 15, 0),
        moves("750", 0, 40), moves("780", 0, 5), moves("650", 12, 0), moves("680", 60, 0),
        moves("760", 0, 8), moves("660", 18, 0), moves("690", 30, 0), moves("770", 0, 7), moves("670", 3, 0),
      ],
      [],
      "fr",
    );
    expect(tcr.lines).toEqual({ 1: 1060, 2: 175, 3: 885, 4: 670, 5: 643, 6: -10, 7: 633, 8: 603, 9: 4, 10: 607 });
    expect(tcr.display.map((d) => (d.kind === "line" ? d.def.line : d.result.group.prefix))).toEqual([
      "70", "72", "73", "74", 1, "60", "61", "62", 2, 3, "63", "64", 4, "75", "78", "65", "68", 5, "76", "66", 6, 7, "69", 8,
      "77", "67", 9, 10,
    ]);
  });
});

describe("own postings", () => {
  it("counts a parent's own movements beside its sub-account's and no aggregate, in the groups and line 10 alike", () => {
    const rows = [{ ...moves("70", 0, 900), is_aggregate: true }, moves("70", 0, 400), moves("706", 0, 500), moves("606", 100, 0), moves("711", 0, 50)];
    const tcr = buildIncomeStatement(rows, [], "fr");
    expect(tcr.groups.get("70")!.rows.map((r) => [r.num, r.amount])).toEqual([["70", 400], ["706", 500]]);
    expect(tcr.lines[10]).toBe(800);
    expect(netResultCentimes(rows)).toBe(80_000);
  });
});

describe("balance sheet and income statement tie", () => {
  const journal: [string, number, number][] = [
    ["512", 2_000_000, 0], ["101", 0, 2_000_000],
    ["512", 500_000, 0], ["164", 0, 500_000],
    ["2154", 300_000, 0], ["4456", 57_000, 0], ["401", 0, 357_000],
    ["600", 400_000.1, 0], ["4456", 76_000, 0], ["401", 0, 476_000.1],
    ["411", 1_190_000.35, 0], ["700", 0, 1_000_000.3], ["4457", 0, 190_000.05],
    ["631", 180_000, 0], ["421", 0, 180_000],
    ["421", 150_000, 0], ["512", 0, 150_000],
    ["681", 60_000.15, 0], ["28154", 0, 60_000.15],
    ["661", 12_345.67, 0], ["512", 0, 12_345.67],
  ];

  it("closes with the year's result to the centime", () => {
    const rows = trialBalance(journal);
    const tcr = buildIncomeStatement(rows, [], "fr");
    const sheet = buildBalanceSheet(rows, [], { lang: "fr", hideEmpty: false, calcResult: true, yearRows: rows })!;
    const resultLine = sheet.liabilities.find((s) => s.id === "passif_cap")!.rows.find((r) => r.synthetic)!;
    expect(resultLine.net).toBe(tcr.lines[10]);
    expect(tcr.lines[10]).toBe(347_654.38);
    expect(sheet.totalLiabilitiesWithResult).toBe(sheet.totalAssets);
    expect(sheet.balanced).toBe(true);
  });
});
