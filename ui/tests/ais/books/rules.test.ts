import { accountDiffers, checkNewAccount, deriveAccountGroups, offeredTierTypes, toggleId } from "../../../src/modules/ais/books/rules/accountRules";
import { deriveTierBalances, deriveTrialBalance, exportableTierBalances, tierBalanceExportRows, trialExportRows } from "../../../src/modules/ais/books/rules/balanceRules";
import { calendarYear, formYear, proposedYear, withYear } from "../../../src/modules/ais/books/rules/fiscalYearRules";
import { exportableLedger, ledgerAccount, ledgerColumnWidths, ledgerExportRows, ledgerLines, ledgerMonths, pickerAccounts } from "../../../src/modules/ais/books/rules/ledgerRules";
import { rowsInView, rowWindow } from "../../../src/modules/ais/books/rules/rowWindow";
import { sparkDots, sparkPath, sparkPoints } from "../../../src/modules/ais/books/rules/sparkline";
import { deriveTierLedger } from "../../../src/modules/ais/books/rules/tierLedgerRules";
import { nextRef, refTaken, tierBody, tierRows, tierTypeBody } from "../../../src/modules/ais/books/rules/tierRules";
import { stepIn } from "../../../src/modules/ais/books/rules/text";
import { readTrialBalance } from "../../../src/modules/ais/stores";
import type { Account, AccountLedger, LedgerMovement, Tier, TierBalanceRow, TierLedgerMovement, TierType } from "../../../src/modules/ais/stores";

const acc = (num: string, name = `Compte ${num}`, extra: Partial<Account> = {}): Account => ({ num, name, name_ar: null, name_en: null, tier_types: null, ...extra });
const nums = (groups: { accounts: Account[] }[]) => groups.map((g) => g.accounts.map((a) => a.num));

describe("chart of accounts", () => {
  it("orders numbers by value inside their class", () => {
    const groups = deriveAccountGroups([acc("512"), acc("4457"), acc("401"), acc("44")], null, "");
    expect(groups.map((g) => g.cls)).toEqual([4, 5]);
    expect(nums(groups)).toEqual([["44", "401", "4457"], ["512"]]);
  });

  it.each([
    ["a number part", "45", [["4457"]]],
    ["a name, any case", "BANQUE", [["512"]]],
    ["the English name", "vat", [["4457"]]],
    ["a blank before 41 matches no number", " 41", []],
    ["blanks only keep all", "   ", [["44", "4457"], ["512"], ["890"]]],
  ])("search by %s", (_name, search, expected) => {
    const chart = [acc("512", "Banques"), acc("4457", "TVA", { name_en: "VAT collected" }), acc("44"), acc("890")];
    expect(nums(deriveAccountGroups(chart, null, search as string))).toEqual(expected);
  });

  it("groups 890 under the digit 8 and filters by class", () => {
    expect(deriveAccountGroups([acc("890"), acc("101")], null, "").map((g) => g.cls)).toEqual([1, 8]);
    expect(nums(deriveAccountGroups([acc("890"), acc("101")], 1, ""))).toEqual([["101"]]);
  });

  it.each([
    ["4a1", "X", { key: "invalidNum" }],
    ["4 1", "X", { key: "invalidNum" }],
    ["", "X", { key: "invalidNum" }],
    ["512", "", { key: "exists", num: "512" }],
    ["4011", "   ", { key: "nameRequired" }],
    ["4011", " Fournisseurs ", null],
  ])("new account %j named %j", (num, name, expected) => {
    expect(checkNewAccount(num, name, [acc("512")])).toEqual(expected);
  });

  it("moves a type unlinked and linked again to the end, which counts as a change", () => {
    const original = acc("411", "Clients", { tier_types: ["1", "2"] });
    const copy = { ...original, tier_types: toggleId(toggleId(original.tier_types, "1"), "1") };
    expect(copy.tier_types).toEqual(["2", "1"]);
    expect(accountDiffers(copy, original)).toBe(true);
    expect(accountDiffers({ ...original, tier_types: ["1", "2"] }, original)).toBe(false);
    expect(accountDiffers(acc("411", "Clients", { tier_types: [] }), acc("411", "Clients"))).toBe(false);
  });

  it("offers the sample groups only as disabled stand-ins while no type is loaded", () => {
    const offered = offeredTierTypes([]);
    expect(offered.map((o) => o.name)).toEqual(["Clients", "Fournisseurs", "Salariés", "Banques", "Adm. fiscales"]);
    expect(offered.every((o) => o.sample)).toBe(true);
    expect(offeredTierTypes([{ id: "t1", code: "CLT", name: "Clients", color: "#2563eb" } as TierType])).toEqual([{ id: "t1", name: "Clients", color: "#2563eb", sample: false }]);
  });
});

describe("third parties", () => {
  it.each([
    [[], "001"],
    [["001", "002", "003", "004", "005"], "006"],
    [["A1", "12"], "013"],
    [["999"], "1000"],
    [["9999"], "10000"],
    [["007", "x9"], "008"],
  ])("after %j proposes %s", (refs, expected) => {
    expect(nextRef(refs)).toBe(expected);
  });

  it("compares references as text, so 7 and 007 differ", () => {
    expect(refTaken(["7"], "007")).toBe(false);
    expect(refTaken(["7"], "7")).toBe(true);
  });

  it("lists one type's third parties in reference order and searches ref, name and account", () => {
    const tier = (id: string, ref: string, name: string, type = "1"): Tier => ({ id, ref_code: ref, name, tier_type_id: type, account_num: `411${ref}`, is_active: true });
    const tiers = [tier("a", "10", "Zed"), tier("b", "9", "Alpha"), tier("c", "1", "Other type", "2")];
    expect(tierRows(tiers, "1", "").map((t) => t.ref_code)).toEqual(["9", "10"]);
    expect(tierRows(tiers, "1", "ALP").map((t) => t.id)).toEqual(["b"]);
    expect(tierRows(tiers, "1", "41110").map((t) => t.id)).toEqual(["a"]);
    expect(tierRows(tiers, null, "")).toEqual([]);
  });

  it("sends a type's code upper-cased, trimmed texts and 486 for an empty account", () => {
    expect(tierTypeBody({ code: " pr ", name: " Prestataires ", name_ar: " ", color: "#0891b2", default_account: "" })).toEqual({
      code: "PR",
      name: "Prestataires",
      color: "#0891b2",
      default_account: "486",
    });
    const body = tierBody("004", "1", { name: " Tlemcen Textiles ", name_ar: "", nif: " 0001 ", nis: "", rc: "", phone: "", email: "", wilaya: "13", address: "" });
    expect(body).toEqual({ ref_code: "004", name: "Tlemcen Textiles", tier_type_id: "1", nif: "0001", wilaya: "13", is_active: true });
  });
});

describe("trial balance", () => {
  // The page reads what the one trial-balance client made of the answer.
  const derive = (answer: unknown, cls: number | null, search: string) => deriveTrialBalance(readTrialBalance(answer), cls, search);
  const row = (account_num: string, d: number, c: number, extra: object = {}) => ({
    account_num,
    account_name: `Compte ${account_num}`,
    total_debit: d,
    total_credit: c,
    solde_debit: Math.max(0, d - c),
    solde_credit: Math.max(0, c - d),
    ...extra,
  });

  it("reads a bare list like the object, and an empty object as no lines", () => {
    const rows = [row("512", 100, 0)];
    expect(derive(rows, null, "").lines).toEqual(derive({ accounts: rows }, null, "").lines);
    expect(derive({}, null, "").groups).toEqual([]);
  });

  it("drops class lines, orders by value and falls back to the first digit for the class", () => {
    const view = derive([row("4011", 1, 0), row("4", 9, 0), row("411", 1, 0), row("41", 1, 0), row("401", 1, 0), row("61", 1, 0, { class: 0 }), row("601", 1, 0, { class: null })], null, "");
    expect(view.lines.map((l) => l.num)).toEqual(["41", "61", "401", "411", "601", "4011"]);
    expect(view.groups.map((g) => [g.cls, g.lines.map((l) => l.num)])).toEqual([
      [4, ["41", "401", "411", "4011"]],
      [6, ["61", "601"]],
    ]);
  });

  it.each([
    ["spaces only keep every line", "   ", ["512", "4411"]],
    ["a space before 41 keeps lines holding it", " 41", []],
    ["a name", "compte 5", ["512"]],
  ])("search: %s", (_name, search, expected) => {
    expect(derive([row("512", 1, 0), row("4411", 1, 0)], null, search).lines.map((l) => l.num)).toEqual(expected);
  });

  it("shows and sums a parent's own postings beside its sub-account, never an aggregate", () => {
    const view = derive([row("401", 0, 1000, { is_aggregate: true }), row("401", 0, 600), row("401001", 0, 400), row("606", 1000, 0)], null, "");
    expect(view.lines.map((l) => [l.num, l.credit])).toEqual([["401", 60000], ["606", 0], ["401001", 40000]]);
    expect(view.diff).toBe(0);
  });

  it("sums in centimes and gives the movement difference", () => {
    const view = derive([row("601", 1000, 0), row("701", 0, 999.5), row("602", 0.1, 0), row("603", 0.2, 0)], null, "");
    expect(view.sums.debit).toBe(100030);
    expect(view.diff).toBe(80);
    expect(derive([row("601", 1000, 0), row("701", 0, 999.5)], null, "").diff).toBe(50);
  });

  it("exports only the chosen class's lines in number order with their total", () => {
    const view = derive([row("631", 180000, 0), row("61", 5, 0), row("512", 1, 0)], 6, "");
    expect(trialExportRows(view)).toEqual([
      { "N° Compte": "61", Libellé: "Compte 61", "Mvt Débit": 5, "Mvt Crédit": 0, "Solde Débit": 5, "Solde Crédit": 0 },
      { "N° Compte": "631", Libellé: "Compte 631", "Mvt Débit": 180000, "Mvt Crédit": 0, "Solde Débit": 180000, "Solde Crédit": 0 },
      { "N° Compte": "TOTAL", Libellé: "", "Mvt Débit": 180005, "Mvt Crédit": 0, "Solde Débit": 180005, "Solde Crédit": 0 },
    ]);
  });
});

describe("balances of third parties", () => {
  const bal = (ref: string, name: string, d: number, c: number, account: string | null = `411${ref}`): TierBalanceRow => ({
    tier_id: ref,
    ref_code: ref,
    name,
    tier_type_id: "1",
    account_num: account,
    total_debit: d,
    total_credit: c,
    solde_debit: Math.max(0, d - c),
    solde_credit: Math.max(0, c - d),
  });

  it("orders by reference, searches ref, name and account, and sums what is shown", () => {
    const rows = [bal("010", "Zed", 10, 0), bal("002", "Alpha", 0.1, 0.3), bal("001", "Beta", 0.2, 0, null)];
    expect(deriveTierBalances(rows, "").rows.map((r) => r.ref_code)).toEqual(["001", "002", "010"]);
    const alpha = deriveTierBalances(rows, "alp");
    expect(alpha.rows.map((r) => r.name)).toEqual(["Alpha"]);
    expect(alpha.diff).toBe(20);
    expect(deriveTierBalances(rows, "411010").rows.map((r) => r.name)).toEqual(["Zed"]);
  });

  it("exports an absent account as an empty cell and ends with the total", () => {
    const rows = tierBalanceExportRows(deriveTierBalances([bal("001", "Beta", 0.1, 0, null), bal("002", "Alpha", 0.2, 0)], ""));
    expect(rows[0]!["N° Compte"]).toBeNull();
    expect(rows.at(-1)).toMatchObject({ "Réf.": "TOTAL", "Mvt Débit": 0.3 });
  });

  it.each([
    ["the named type's balances, loaded", ["1", "1"], "1", false, true],
    ["the previous type's balances while the next one loads", ["1", "1"], "2", true, false],
    ["the previous type's balances, the next answer not yet asked", ["1", "1"], "2", false, false],
    ["the named type's balances while a reload runs", ["1"], "1", true, false],
    ["rows of two types", ["1", "2"], "1", false, false],
    ["no rows", [], "1", false, false],
    ["no type chosen", ["1"], null, false, false],
  ])("exports %s: %s", (_name, types, named, loading, exported) => {
    const view = deriveTierBalances(types.map((type, i) => ({ ...bal(`00${i}`, "T", 1, 0), tier_type_id: type })), "");
    expect(exportableTierBalances(view, named, loading)).toBe(exported ? view : null);
  });
});

describe("account ledger", () => {
  const mv = (date: string, debit: number, credit: number, extra: Partial<LedgerMovement> = {}): LedgerMovement => ({
    date,
    entry_id: date,
    counterparts: [],
    debit,
    credit,
    running_balance: 0,
    ...extra,
  });

  it("puts January above March and sums a month's balance", () => {
    const months = ledgerMonths([mv("2024-03-05", 500, 0), mv("2024-01-20", 0, 100), mv("2024-03-09", 0, 800)]);
    expect(months.map((m) => [m.key, m.movements.length, m.balance])).toEqual([
      ["2024-01", 1, -10000],
      ["2024-03", 2, -30000],
    ]);
  });

  it("lists each month's header, then its movements unless it is closed", () => {
    const months = ledgerMonths([mv("2024-03-05", 500, 0), mv("2024-01-20", 0, 100), mv("2024-03-09", 0, 800)]);
    const shape = (closed: string[]) => ledgerLines(months, new Set(closed)).map((l) => (l.kind === "month" ? l.month.key : l.key));
    expect(shape([])).toEqual(["2024-01", "2024-01-0", "2024-03", "2024-03-0", "2024-03-1"]);
    expect(shape(["2024-03"])).toEqual(["2024-01", "2024-01-0", "2024-03"]);
  });

  // Rows of 28 pixels; `top`/`bottom` of the view from the first row; a margin of 30 rows either side.
  it.each([
    ["a short list, all of it", 12, 0, 700, { first: 0, last: 12 }],
    ["the top of a long list", 10_000, 0, 700, { first: 0, last: 55 }],
    ["the middle", 10_000, 140_000, 140_700, { first: 4970, last: 5055 }],
    ["past the end after the list shrank", 40, 140_000, 140_700, { first: 40, last: 40 }],
    ["a view above the list (the box scrolled off)", 10_000, -900, -200, { first: 0, last: 30 }],
  ])("%s: %i rows, view %i–%i, draws %j", (_, count, top, bottom, expected) => {
    expect(rowWindow(count, rowsInView(28, top, bottom))).toEqual(expected);
  });

  it("exports the opening, the movements in the server's order and the total", () => {
    const ledger: AccountLedger = {
      account_num: "512",
      account_name: "Banque",
      opening_balance: -1200,
      total_debit: 500,
      total_credit: 0,
      closing_balance: -700,
      movement_count: 2,
      movements: [mv("2024-03-05", 500, 0, { line_label: "only on screen", running_balance: -700 }), mv("2024-01-20", 0, 0, { entry_label: "E", tier_name: "T" })],
    };
    const rows = ledgerExportRows(ledger);
    expect(rows[0]).toEqual({ Date: "", Libellé: "Solde d'ouverture", Tier: "", Débit: 0, Crédit: 1200, Solde: -1200 });
    expect(rows.slice(1, 3).map((r) => [r.Date, r.Libellé, r.Tier])).toEqual([
      ["2024-03-05", "", ""],
      ["2024-01-20", "E", "T"],
    ]);
    expect(rows[3]).toEqual({ Date: "TOTAL", Libellé: "", Tier: "", Débit: 500, Crédit: 0, Solde: -700 });
    expect(ledgerExportRows(null)).toHaveLength(2);
  });

  it.each([
    ["the named account's ledger, loaded", "512", "512", false, true],
    ["the previous account's ledger while the next one loads", "100", "512", true, false],
    ["the previous account's ledger, the next answer not yet in", "100", "512", false, false],
    ["the named account's ledger while a reload runs", "512", "512", true, false],
  ])("exports %s: %s", (_name, shown, named, loading, exported) => {
    const ledger = { account_num: shown, account_name: "", opening_balance: 0, total_debit: 0, total_credit: 0, closing_balance: 0, movement_count: 0, movements: [] };
    expect(exportableLedger(ledger, named, loading)).toBe(exported ? ledger : null);
    expect(exportableLedger(null, named, false)).toBeNull();
  });

  it.each([
    ["small figures keep the usual widths", 100, { amount: 120, balance: 108 }],
    // 13 digits and cents: 20 characters of 8 px, the cell's padding, and the side tag after the balance.
    ["13 digits and cents are held whole, the side tag too", 1234567890123.45, { amount: 20 * 8 + 24, balance: 20 * 8 + 24 + 24 }],
  ])("sizes the ledger's columns: %s", (_name, figure, widths) => {
    const movements = [mv("2026-01-20", figure, 0, { running_balance: figure }), mv("2026-02-03", 0, 1, { running_balance: figure - 1 })];
    const ledger = { account_num: "512", account_name: "", opening_balance: 0, total_debit: figure, total_credit: 1, closing_balance: figure - 1, movement_count: 2, movements };
    expect(ledgerColumnWidths(ledger, ledgerMonths(movements))).toEqual(widths);
  });

  it("searches the picker by number as typed or by name", () => {
    const chart = [acc("411", "Clients"), acc("512", "Banque 41"), acc("601", "Achats")];
    expect(pickerAccounts(chart, "41", (a) => a.name).map((a) => a.num)).toEqual(["411", "512"]);
    expect(pickerAccounts(chart, "", (a) => a.name)).toHaveLength(3);
  });

  it.each([
    [["100", "512"], "512", 1, null],
    [["100", "512"], "100", -1, null],
    [["100", "512"], "100", 1, "512"],
    [["100", "512"], "999", -1, null],
    [["100", "512"], "999", 1, "100"],
    [[], "100", 1, null],
  ])("steps %j from %s by %i to %s", (list, current, step, expected) => {
    expect(stepIn(list as string[], current as string, step as -1 | 1, true)).toBe(expected);
  });

  it.each([
    ["the pick, held by the chart", "512", ["101", "512"], "512"],
    ["the chart's first, for no pick", "", ["101", "512"], "101"],
    ["the chart's first, for a pick the chart does not hold", "100", ["101", "512"], "101"],
    ["none while no chart is held", "100", [], ""],
  ])("the ledger's account: %s", (_case, picked, chart, expected) => {
    expect(ledgerAccount(picked, chart)).toBe(expected);
  });
});

describe("one third party's ledger", () => {
  const tm = (date: string, entry_id: string, debit: number, credit: number, account_num = "411"): TierLedgerMovement => ({
    date,
    entry_id,
    ref: entry_id,
    label: "x",
    detail: null,
    account_num,
    account_name: `Compte ${account_num}`,
    debit,
    credit,
  });

  it("orders same-day movements by entry id as text and runs the balance in that order", () => {
    const view = deriveTierLedger([tm("2025-01-05", "e-11", 0, 50), tm("2025-01-05", "e-102", 100, 0)]);
    expect(view.movements.map((m) => [m.entry_id, m.balance])).toEqual([
      ["e-102", 10000],
      ["e-11", 5000],
    ]);
  });

  it("shows four account cards, largest first, and counts all five", () => {
    const view = deriveTierLedger(["1", "2", "3", "4", "5"].map((n, i) => tm("2025-02-01", `e${n}`, (i + 1) * 10, 0, `40${n}`)));
    expect(view.accountCount).toBe(5);
    expect(view.cards.map((c) => c.num)).toEqual(["405", "404", "403", "402"]);
  });

  it("a month whose movements cancel has a zero balance", () => {
    const view = deriveTierLedger([tm("2025-03-01", "a", 833000, 0), tm("2025-03-20", "b", 0, 833000)]);
    expect(view.months[0]!.debit - view.months[0]!.credit).toBe(0);
    expect(view.balance).toBe(0);
  });
});

describe("balance curve", () => {
  it("draws nothing for one point", () => {
    expect(sparkPoints([5], 140, 25)).toEqual([]);
    expect(sparkPath([])).toBe("");
  });

  it("draws one segment for two points, its control points clamped to the ends", () => {
    const points = sparkPoints([0, 10], 140, 40);
    expect(points).toEqual([
      { x: 4, y: 36 },
      { x: 136, y: 4 },
    ]);
    // c1 = p0 + (p1 − p0)·0.35; c2 = p1 − (p1 − p0)·0.35
    expect(sparkPath(points)).toBe("M4,36 C50.2,24.8 89.8,15.2 136,4");
  });

  it("starts the scale at 0 when every balance is positive", () => {
    const [low] = sparkPoints([5, 10], 140, 40);
    expect(low!.y).toBeLessThan(36);
  });

  it("scales a ledger of 200,000 balances", () => {
    const points = sparkPoints(Array.from({ length: 200_000 }, (_, i) => i - 1000), 140, 40);
    expect(points[0]!.y).toBeCloseTo(36);
    expect(points.at(-1)!.y).toBeCloseTo(4);
  });

  // 140 pixels wide: 132 between the margins, so 133 dots at most.
  it.each([
    [2, 2],
    [133, 133],
    [134, 133],
    [10_000, 133],
  ])("puts dots on %i points: %i of them, first and last kept", (count, dots) => {
    const points = sparkPoints(Array.from({ length: count }, (_, i) => i % 7), 140, 40);
    const shown = sparkDots(points, 140);
    expect(shown).toHaveLength(dots);
    expect(shown[0]).toBe(points[0]);
    expect(shown.at(-1)).toBe(points.at(-1));
    for (let i = 1; i < shown.length; i++) expect(shown[i]!.x - shown[i - 1]!.x).toBeGreaterThanOrEqual(0.99);
  });
});

describe("fiscal year form", () => {
  it.each([
    ["2031", { yearText: "2031", start_date: "2031-01-01", end_date: "2031-12-31" }, 2031],
    ["1899", { yearText: "1899", start_date: "2026-01-01", end_date: "2026-12-31" }, 1899],
    ["2101", { yearText: "2101", start_date: "2026-01-01", end_date: "2026-12-31" }, 2101],
    ["1900", { yearText: "1900", start_date: "1900-01-01", end_date: "1900-12-31" }, 1900],
    // A cleared field stays empty (never "0", which the next digits would follow as "02031").
    ["", { yearText: "", start_date: "2026-01-01", end_date: "2026-12-31" }, null],
    ["203", { yearText: "203", start_date: "2026-01-01", end_date: "2026-12-31" }, 203],
  ])("typing %j", (typed, expected, year) => {
    const form = withYear(calendarYear(2026), typed);
    expect(form).toEqual(expected);
    expect(formYear(form)).toBe(year);
  });

  it.each([
    [[], 2026, 2026],
    [[2024, 2025], 2026, 2026],
    [[2025, 2026], 2026, 2027],
    [[2026, 2024], 2026, 2027],
    [[2026, 2027, 2028], 2026, 2029],
  ])("proposes, with years %j held in %s, the year %s", (existing, current, expected) => {
    expect(proposedYear(existing, current)).toBe(expected);
  });

  it("typing a year into a cleared field gives that year", () => {
    expect(withYear(withYear(calendarYear(2026), ""), "2031").yearText).toBe("2031");
  });
});
