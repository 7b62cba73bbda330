import {
  buildBalanceSheet,
  classifyBalanceSheetAccount,
  type BalanceSheet,
} from "../../src/modules/ais/statements/books/balanceSheet";
import { leafRows, sortedLeafRows, type BookBalanceRow } from "../../src/modules/ais/statements/books/bookRows";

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

describe("leafRows", () => {
  it("drops parents, keeps duplicates and look-alike siblings", () => {
    const nums = leafRows([row("21"), row("211"), row("2"), row("31"), row("311"), row("312"), row("40"), row("40"), row("4011")]).map(
      (r) => r.account_num,
    );
    expect(nums).toEqual(["211", "311", "312", "4011"]);
    expect(leafRows([row("12"), row("120"), row("13")]).map((r) => r.account_num)).toEqual(["120", "13"]);
  });

  it.each([
    ["digits", ["512", "21", "211", "2", "40", "40", "101", "4011", "10"], ["101", "211", "4011", "512"]],
    ["duplicate leaves", ["40", "512", "40"], ["40", "40", "512"]],
    ["letters take the locale's order", ["B12", "4011b", "40", "a12", "401a", "4011A"], ["4011A", "4011b", "401a", "a12", "B12"]],
  ])("sorts the leaves by number: %s", (_name, nums, expected) => {
    expect(sortedLeafRows(nums.map((n) => row(n))).map((r) => r.account_num)).toEqual(expected);
  });

  it("sorts leaves as the locale does for any digit numbers", () => {
    let seed = 7;
    const next = () => (seed = (seed * 48271) % 2147483647);
    const nums = Array.from({ length: 400 }, () => String(next()).slice(0, 1 + (next() % 6)));
    const collator = new Intl.Collator();
    const expected = leafRows(nums.map((n) => row(n)))
      .map((r) => r.account_num)
      .sort(collator.compare);
    expect(sortedLeafRows(nums.map((n) => row(n))).map((r) => r.account_num)).toEqual(expected);
  });
});

describe("buildBalanceSheet", () => {
  it("is null without a trial balance", () => {
    expect(buildBalanceSheet(null, [], opts)).toBeNull();
  });

  it.each([
    ["nets an asset by its own depreciation", [row("2154", 1000), row("28154", 0, 300)], [1000, 300, 700]],
    ["does not net by a parent's depreciation", [row("2154", 1000), row("2815", 0, 300)], [1000, 0, 1000]],
    ["nets 213 by 2813", [row("213", 1000), row("2813", 0, 400)], [1000, 400, 600]],
    ["never nets below zero", [row("2154", 1000), row("28154", 0, 1200)], [1000, 1200, 0]],
    ["ignores impairment", [row("2154", 1000), row("29154", 0, 500)], [1000, 0, 1000]],
  ])("%s", (_name, rows, [brut, amort, net]) => {
    expect(lines(buildBalanceSheet(rows, [], opts))).toEqual([
      { section: "actif_immo", num: rows[0]!.account_num, name: `Compte ${rows[0]!.account_num}`, brut, amort, net, synthetic: false },
    ]);
  });

  it.each([
    ["receivable in credit nets to 0", row("411", 0, 500), "actif_creances", 0],
    ["loss on 12 nets to 0", row("12", 700, 0), "passif_cap", 0],
    ["liability with a debit balance shows it negated", row("164", -50, 0), "passif_lt", 50],
    ["credit VAT is a current liability", row("445", 0, 90), "passif_ct", 90],
  ])("%s", (_name, r, section, net) => {
    expect(lines(buildBalanceSheet([r], [], opts))).toMatchObject([{ section, net }]);
  });

  it("shows leaves only, sorted, in section order, with the chart's names", () => {
    const sheet = buildBalanceSheet(
      [row("512", 50), row("21", 900), row("211", 900), row("101", 0, 1000), row("300", 50), row("218", 0)],
      [{ num: "512", name: "Banque", name_ar: "البنك", name_en: null }],
      { ...opts, lang: "en" },
    );
    expect(sheet!.assets.map((s) => [s.id, s.label, s.rows.map((r) => r.num)])).toEqual([
      ["actif_immo", "Non-Current Assets", ["211", "218"]],
      ["actif_stocks", "Inventories", ["300"]],
      ["actif_tres", "Cash & Equivalents", ["512"]],
    ]);
    expect(sheet!.assets[2]!.rows[0]!.name).toBe("Banque");
    expect(buildBalanceSheet([row("218", 0), row("101", 0, 5)], [], { ...opts, hideEmpty: true })!.assets).toEqual([]);
  });

  it.each([
    ["adds the result line at the end of equity", [row("512", 10000), row("101", 0, 8000), row("401", 0, 1000)], ["101", "12"], 1000],
    ["opens equity first when there is none", [row("512", 10000), row("401", 0, 9000), row("164", 0, 0)], ["12"], 1000],
    ["adds a negative result for a loss", [row("512", 9000), row("101", 0, 10000)], ["101", "12"], -1000],
  ])("%s", (_name, rows, equityNums, result) => {
    const sheet = buildBalanceSheet(rows, [], { ...opts, calcResult: true })!;
    expect(sheet.liabilities[0]!.id).toBe("passif_cap");
    expect(sheet.liabilities[0]!.rows.map((r) => r.num)).toEqual(equityNums);
    expect(sheet.liabilities[0]!.rows.at(-1)).toMatchObject({ net: result, brut: result, synthetic: true, name: "Résultat net de l'exercice" });
    expect(sheet.balanced).toBe(true);
    expect(sheet.totalLiabilitiesWithResult).toBe(sheet.totalAssets);
  });

  it("adds a line for one centime and none when balanced", () => {
    const off = buildBalanceSheet([row("512", 100.01), row("101", 0, 100)], [], { ...opts, calcResult: true })!;
    expect(off.resultAdded).toBe(true);
    const even = buildBalanceSheet([row("512", 100), row("101", 0, 100)], [], { ...opts, calcResult: true })!;
    expect(even).toMatchObject({ resultAdded: false, balanced: true });
    const unbalanced = buildBalanceSheet([row("512", 100.01), row("101", 0, 100)], [], opts)!;
    expect(unbalanced).toMatchObject({ resultAdded: false, balanced: false, totalAssets: 100.01, totalLiabilities: 100 });
  });
});
