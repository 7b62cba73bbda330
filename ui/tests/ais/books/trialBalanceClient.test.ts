import { UnreadableAnswer } from "../../../src/kit/answerShape";
import { readTrialBalance, trialBalancePath } from "../../../src/modules/ais/stores";

const row = (account_num: string, d: number, c: number, extra: object = {}) => ({
  account_num,
  account_name: `Compte ${account_num}`,
  total_debit: d,
  total_credit: c,
  solde_debit: Math.max(0, d - c),
  solde_credit: Math.max(0, c - d),
  ...extra,
});

describe("the trial-balance client", () => {
  it.each([
    ["no query: the path still ends in ?", {}, "/companies/c%2F1/trial-balance?"],
    ["a date and own rows", { date: "2025-12-31", aggregates: false }, "/companies/c%2F1/trial-balance?date=2025-12-31&leaf=true"],
    ["a period with aggregates", { from: "2026-01-01", date: "2026-06-30", aggregates: true }, "/companies/c%2F1/trial-balance?from=2026-01-01&date=2026-06-30&leaf=false"],
  ])("asks %s", (_name, query, path) => {
    expect(trialBalancePath("c/1", query)).toBe(path);
  });

  it.each([
    ["an object", { accounts: [row("512", 10, 0)] }, 1],
    ["a bare list", [row("512", 10, 0)], 1],
    ["an empty object (204)", {}, 0],
    ["null", null, 0],
  ])("reads %s", (_name, answer, count) => {
    expect(readTrialBalance(answer).accounts).toHaveLength(count);
  });

  it("totals the own rows once, whatever aggregates came with them, and compares the two sides itself", () => {
    const tb = readTrialBalance({
      accounts: [row("401", 0, 1000, { is_aggregate: true }), row("401", 595000, 981750), row("401001", 0, 10000), row("606", 10000, 0), row("512", 386750, 0)],
      totals: { total_debit: 1, total_credit: 2, solde_debit: 3, solde_credit: 4 },
      is_balanced: false,
    });
    expect(tb.totals).toEqual({ total_debit: 991750, total_credit: 991750, solde_debit: 396750, solde_credit: 396750 });
    expect(tb.is_balanced).toBe(true);
    expect(tb.accounts.map((r) => [r.account_num, r.is_aggregate, r.class])).toEqual([
      ["401", true, 4],
      ["401", false, 4],
      ["401001", false, 4],
      ["606", false, 6],
      ["512", false, 5],
    ]);
  });

  it("reads amounts to the centime, a float's leftovers as their centime and absent ones as 0; a part below the centime is never rounded away", () => {
    const [line] = readTrialBalance([{ account_num: 411, total_debit: 0.3, solde_debit: "12.35" }]).accounts;
    expect(line).toMatchObject({ account_num: "411", account_name: "", total_debit: 0.3, total_credit: 0, solde_debit: 12.35, solde_credit: 0 });
    const [summed] = readTrialBalance([{ account_num: 411, total_debit: 0.1 + 0.2, total_credit: 1234.5600000000002 }]).accounts;
    expect(summed).toMatchObject({ total_debit: 0.3, total_credit: 1234.56 });
    expect(() => readTrialBalance([{ account_num: 411, solde_debit: "12.345" }])).toThrow(UnreadableAnswer);
  });
});
