// @vitest-environment node
import {
  buildBalanceSheet,
  classifyBalanceSheetAccount,
  type BalanceSheet,
} from "../../src/modules/ais/statements/books/balanceSheet";
import { sortByAccountNum, type BookBalanceRow } from "../../src/modules/ais/statements/books/bookRows";

const row = (account_num: string, solde_debit = 0, solde_credit = 0): BookBalanceRow => ({
  account_num,
  account_name: `Compte ${account_num}`,
  total_debit: solde_debit,
  total_credit: solde_credit,
  solde_debit,
  solde_credit,
});

const opts = { lang: "fr" as const, hideEmpty: false, calcResult: false };
const lines = (sheet: BalanceSheet | null) =>
  [...(sheet?.assets ?? []), ...(sheet?.liabilities ?? [])].flatMap((s) => s.rows.map((r) => ({ section: s.id, ...r })));

describe("classifyBalanceSheetAccount", () => {
  it.each([
    ["607", 10, 0, null],
    ["706", 0, 10, null],
    ["2815", 0, 10, "amort"],
    ["291", 0, 10, "amort"],
    ["215", 10, 0, "actif_immo"],
    ["20", 10, 0, "actif_immo"],
    ["300", 10, 0, "actif_stocks"],
    ["401", 10, 0, "passif_ct"],
    ["411", 0, 10, "actif_creances"],
    ["421", 0, 10, "passif_ct"],
    ["421", 10, 0, "actif_creances"],
    ["421", 10, 10, "actif_creances"],
    ["431", 10, 0, "passif_ct"],
    ["445", 0, 10, "passif_ct"],
    ["445", 10, 0, "actif_creances"],
    ["4456", 10, 0, "actif_creances"],
    ["451", 0, 10, "passif_ct"],
    ["467", 10, 10, "actif_creances"],
    ["467", 0, 10, "passif_ct"],
    ["512", 0, 10, "actif_tres"],
    ["1", 0, 10, "passif_cap"],
    ["101", 0, 10, "passif_cap"],
    ["12", 10, 0, "passif_cap"],
    ["15", 0, 10, "passif_cap"],
    ["164", 0, 10, "passif_lt"],
    ["16", 0, 10, "passif_lt"],
    ["0123", 10, 0, null],
    ["801", 10, 0, null],
    ["9", 10, 0, null],
    ["X1", 10, 0, null],
    ["", 10, 0, null],
  ])("%s (d %s, c %s) → %s", (num, d, c, expected) => {
    expect(classifyBalanceSheetAccount(num, d, c)).toBe(expected);
  });
});

describe("sortByAccountNum", () => {
  const sorted = (nums: string[]) => sortByAccountNum(nums.map((n) => row(n)), (r) => r.account_num).map((r) => r.account_num);

  it.each([
    ["digits", ["512", "21", "211", "2", "40", "40", "101", "4011", "10"], ["10", "101", "2", "21", "211", "40", "40", "4011", "512"]],
    ["letters take the locale's order", ["B12", "4011b", "40", "a12", "401a", "4011A"], ["40", "4011A", "4011b", "401a", "a12", "B12"]],
  ])("sorts by number: %s", (_name, nums, expected) => {
    expect(sorted(nums)).toEqual(expected);
  });

  it("sorts digit numbers as the locale does", () => {
    let seed = 7;
    const next = () => (seed = (seed * 48271) % 2147483647);
    const nums = Array.from({ length: 400 }, () => String(next()).slice(0, 1 + (next() % 6)));
    expect(sorted(nums)).toEqual([...nums].sort(new Intl.Collator().compare));
  });
});

describe("buildBalanceSheet", () => {
  it("is null without a trial balance", () => {
    expect(buildBalanceSheet(null, [], opts)).toBeNull();
  });

  it.each([
    ["nets an asset by its own depreciation", [row("2154", 1000), row("28154", 0, 300)], [1000, 300, 700]],
    ["nets the only asset below the depreciation's number", [row("2154", 1000), row("2815", 0, 300)], [1000, 300, 700]],
    ["nets the asset whose number begins the depreciation's", [row("215", 1000), row("28154", 0, 300)], [1000, 300, 700]],
    ["nets 213 by 2813", [row("213", 1000), row("2813", 0, 400)], [1000, 400, 600]],
    ["keeps a depreciation beyond the gross", [row("2154", 1000), row("28154", 0, 1200)], [1000, 1200, -200]],
    ["nets by impairment too", [row("2154", 1000), row("29154", 0, 500)], [1000, 500, 500]],
  ])("%s", (_name, rows, [brut, amort, net]) => {
    expect(lines(buildBalanceSheet(rows, [], opts))).toEqual([
      { section: "actif_immo", num: rows[0]!.account_num, name: `Compte ${rows[0]!.account_num}`, brut, amort, net, synthetic: false },
    ]);
  });

  it("shows a depreciation without its asset as its own negative line, and splits none between two", () => {
    const alone = lines(buildBalanceSheet([row("2815", 0, 60000)], [], opts));
    expect(alone).toEqual([{ section: "actif_immo", num: "2815", name: "Compte 2815", brut: 0, amort: 60000, net: -60000, synthetic: false }]);
    const two = lines(buildBalanceSheet([row("2154", 100), row("2155", 100), row("2815", 0, 50)], [], opts));
    expect(two.map((l) => [l.num, l.net])).toEqual([["2154", 100], ["2155", 100], ["2815", -50]]);
  });

  it.each([
    ["a customer's credit goes to current liabilities", row("411", 0, 500), "passif_ct", 500],
    ["an overdraft goes to current liabilities", row("512", 0, 80), "passif_ct", 80],
    ["a supplier's debit goes to receivables", row("401", 300, 0), "actif_creances", 300],
    ["a loan with a debit balance goes to receivables", row("164", 50, 0), "actif_creances", 50],
    ["a loss on 12 stays negative equity", row("12", 700, 0), "passif_cap", -700],
    ["credit VAT is a current liability", row("445", 0, 90), "passif_ct", 90],
  ])("%s", (_name, r, section, net) => {
    expect(lines(buildBalanceSheet([r], [], opts))).toMatchObject([{ section, net }]);
  });

  it("shows a parent's own postings beside its sub-accounts and no aggregate, sorted, in section order, with the chart's names", () => {
    const sheet = buildBalanceSheet(
      [row("512", 50), { ...row("21", 1800), is_aggregate: true }, row("21", 900), row("211", 900), row("101", 0, 1000), row("300", 50), row("218", 0)],
      [{ num: "512", name: "Banque", name_ar: "البنك", name_en: null }],
      { ...opts, lang: "en" },
    );
    expect(sheet!.assets.map((s) => [s.id, s.label, s.rows.map((r) => r.num)])).toEqual([
      ["actif_immo", "Non-Current Assets", ["21", "211", "218"]],
      ["actif_stocks", "Inventories", ["300"]],
      ["actif_tres", "Cash & Equivalents", ["512"]],
    ]);
    expect(sheet!.assets[2]!.rows[0]!.name).toBe("Banque");
    expect(buildBalanceSheet([row("218", 0), row("101", 0, 5)], [], { ...opts, hideEmpty: true })!.assets).toEqual([]);
  });

  // Balances at the date hold 2025's result (−40,000) and 2026's to date; the year's rows only 2026's.
  const upToDate = [row("512", 10000), row("101", 0, 8000), row("401", 0, 1000), row("700", 0, 1500), row("600", 2500), row("706", 0, 2000)];
  const year = [row("700", 0, 1500), row("600", 500), row("706", 0, 2000)];

  it.each([
    ["the year's result closes equity, the earlier years' before it", upToDate, year, [["101", 8000], ["11", -2000], ["12", 3000]]],
    ["no earlier line when the year holds every movement", upToDate, upToDate, [["101", 8000], ["12", 1000]]],
    ["equity opens the liabilities when there is none", [row("512", 10000), row("401", 0, 9000), row("164", 0, 0), row("706", 0, 1000)], [row("706", 0, 1000)], [["12", 1000]]],
  ])("%s", (_name, rows, yearRows, equity) => {
    const sheet = buildBalanceSheet(rows, [], { ...opts, calcResult: true, yearRows })!;
    expect(sheet.liabilities[0]!.id).toBe("passif_cap");
    expect(sheet.liabilities[0]!.rows.map((r) => [r.num, r.net])).toEqual(equity);
    expect(sheet.liabilities[0]!.rows.at(-1)).toMatchObject({ synthetic: true, name: "Résultat net de l'exercice" });
    expect(sheet.balanced).toBe(true);
    expect(sheet.totalLiabilitiesWithResult).toBe(sheet.totalAssets);
  });

  it("is balanced only when assets equal liabilities and equity to the centime, never by a plug", () => {
    const books = [row("512", 100), row("101", 0, 100)];
    expect(buildBalanceSheet(books, [], { ...opts, calcResult: true, yearRows: [] })).toMatchObject({ balanced: true, totalAssets: 100 });
    const off = buildBalanceSheet([row("512", 100.01), row("101", 0, 100)], [], { ...opts, calcResult: true, yearRows: [] })!;
    expect(off).toMatchObject({ balanced: false, totalAssets: 100.01, totalLiabilitiesWithResult: 100 });
    expect(off.liabilities[0]!.rows.at(-1)).toMatchObject({ num: "12", net: 0 });
    const without = buildBalanceSheet([row("512", 100), row("101", 0, 80), row("700", 0, 20)], [], opts)!;
    expect(without).toMatchObject({ resultAdded: false, balanced: false, totalAssets: 100, totalLiabilities: 80 });
  });
});
