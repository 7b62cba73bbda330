import { describe, expect, it } from "vitest";
import { trialBalance } from "../src/books/trialBalance.js";
import { loadSeed } from "../src/data/seed.js";
import type { Books, Entry } from "../src/data/types.js";
import { FIXTURES_DIR } from "../src/server.js";

const seed = loadSeed(FIXTURES_DIR);

const entry = (date: string, lines: [string, number, number][]): Entry => ({
  id: date,
  date,
  label: "",
  ref_code: null,
  entry_type: "manual",
  created_by: null,
  dms_refs: [],
  lines: lines.map(([account_num, debit, credit]) => ({ account_num, debit, credit, tier_id: null, label: null })),
});

const books = (entries: Entry[], chart: string[]): Books => ({
  accounts: chart.map((num) => ({ num, name: `N${num}`, name_ar: null, name_en: null, tier_types: null })),
  tier_types: [],
  tiers: [],
  fiscal_years: [],
  entries,
});

describe("trialBalance", () => {
  it("balances company 1's seeded books", () => {
    const tb = trialBalance(seed.books["1"]!, { aggregates: false });
    expect(tb.totals).toEqual({ total_debit: 6_257_750, total_credit: 6_257_750, solde_debit: 3_636_750, solde_credit: 3_636_750 });
    expect(tb.is_balanced).toBe(true);
  });

  const sample = books(
    [
      entry("2026-01-10", [["2154", 1000.1, 0], ["28154", 0, 200], ["512", 0, 800.1]]),
      entry("2026-02-10", [["21", 50, 0], ["512", 0, 50]]),
    ],
    ["21", "215", "2154", "28", "28154", "512"],
  );

  type Listed = [num: string, aggregate: boolean, debit: number, credit: number];
  it.each<[string, Parameters<typeof trialBalance>[1], Listed[]]>([
    ["own postings by default", { aggregates: false }, [["21", false, 50, 0], ["2154", false, 1000.1, 0], ["28154", false, 0, 200], ["512", false, 0, 850.1]]],
    ["up to a date", { aggregates: false, date: "2026-01-31" }, [["2154", false, 1000.1, 0], ["28154", false, 0, 200], ["512", false, 0, 800.1]]],
    ["from a date", { aggregates: false, from: "2026-02-01" }, [["21", false, 50, 0], ["512", false, 0, 50]]],
    [
      "aggregates before the own row of the same number",
      { aggregates: true },
      [
        ["21", true, 1050.1, 0],
        ["21", false, 50, 0],
        ["215", true, 1000.1, 0],
        ["2154", false, 1000.1, 0],
        ["28", true, 0, 200],
        ["28154", false, 0, 200],
        ["512", false, 0, 850.1],
      ],
    ],
  ])("lists %s", (_name, options, expected) => {
    const tb = trialBalance(sample, options);
    expect(tb.accounts.map((r) => [r.account_num, r.is_aggregate, r.total_debit, r.total_credit])).toEqual(expected);
  });

  it("counts a parent's own postings once beside its sub-accounts, with or without aggregates", () => {
    for (const aggregates of [false, true]) {
      const tb = trialBalance(sample, { aggregates });
      expect(tb.totals).toEqual({ total_debit: 1050.1, total_credit: 1050.1, solde_debit: 1050.1, solde_credit: 1050.1 });
      expect(tb.is_balanced).toBe(true);
    }
  });
});
