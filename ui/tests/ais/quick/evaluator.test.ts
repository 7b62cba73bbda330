// @vitest-environment node
import { applyTemplateFunctions, BUILT_IN_VARIABLES, chartOf, evaluateExpression, evaluateFormula, formulaVariables, unknownAccount } from "../../../src/modules/ais/quick/formula/evaluate";
import type { TrialBalanceRowValues } from "../../../src/modules/ais/quick/formula/variables";
import cases from "../../kit/moneyCases.json";

const rows: TrialBalanceRowValues[] = [{ account_num: "512", total_debit: 3000, total_credit: 700, solde_debit: 2300, solde_credit: 0 }];
const evaluate = (text: string) => evaluateExpression(applyTemplateFunctions(text, rows), { "601": 1000, "512": -50 }, [1000, 200, 0, 0, 0]);

describe("the formula evaluator", () => {
  it.each([
    ["", 0],
    ["Amt(601) * _tva20", 200],
    ["Amt(601)*0.19", 190],
    ["Amt(999)", 0],
    ["line[9].amount", 0],
    ["line[1].amount + 1", 201],
    ["LINE[0].AMOUNT", 1000],
    ["AMT(601)", 1000],
    ["Amt (601)", 0],
    ["100-Amt(512)", 150],
    ["Amt(512)-100", -150],
    ["_TVA20", 0.2],
    ["_tva200", 0],
    ["x_tva20", 0],
    ["_chargeRate + _netRate", 1],
    ["_tva5_5 * 1000", 55],
    ["10--5", 15],
    ["-+-2", 2],
    [".5*2", 1],
    ["5.", 5],
    ["1e3", 1000],
    ["1e", 0],
    ["(1+2", 0],
    ["1+2)", 0],
    ["2^3", 0],
    ["1,5", 0],
    ["Infinity", 0],
    ["0/0", 0],
    ["1/0", 0],
    ["1/3", 0.33],
    ["0.125", 0.13],
    ["-0.125", -0.13],
    ["1.005", 1.01],
    ["-1.005", -1.01],
    ["5 / -1", -5],
    ["12500/-1", -12500],
    ["4/-6", -0.67],
    ["-4/6", -0.67],
    ["-4/-6", 0.67],
    ["0/-3", 0],
    ["0/-3 + 5", 5],
    ["1/-3 + 1/-3 + 1/-3", -1],
    ["-1/-8", 0.13],
    ["(1/-8) * -1", 0.13],
    ["1/-8", -0.13],
    ["Amt(601)/Amt(512)", -20],
    ["Amt(601)/(Amt(512)*3)", -6.67],
    ["Amt(512)/-3 + Amt(512)/3", 0],
    ["2*(3+4)-1", 13],
    ["1+", 0],
    ["50%", 0],
    ["@rest", 0],
    ["@rest + 1", 0],
    ["max(1,2)", 0],
    ["balance_solde(512)", 2300],
    ["balance_solde( 512 )", 2300],
    ["balance_solde(512,x)", 2300],
    ["balance_solde((512))", 0],
    ["Balance_solde(512)", 0],
    ["balance_credit(512) - balance_debit(512)", -2300],
    ["balance_solde(401)", 0],
    ["(".repeat(5000) + "1" + ")".repeat(5000), 0],
  ])("%j → %s", (text, value) => {
    expect(evaluate(text)).toBe(value);
  });

  it("reads no balance without a trial balance", () => {
    expect(evaluateExpression(applyTemplateFunctions("balance_solde(512)", []), {})).toBe(0);
  });
});

describe("the company's variables and names it does not have", () => {
  const company = formulaVariables([
    { name: "_tva19", value: 0.19 },
    { name: "_tva20", value: 0.21 },
  ]);
  // A variable is matched as a whole name, never inside a number or a longer name.
  const withE = formulaVariables([{ name: "e", value: 5 }]);
  const withTva = formulaVariables([{ name: "tva", value: 0.5 }]);
  it.each([
    ["Amt(601)*_tva19", company, 190, [], null],
    ["_TVA19 * 100", company, 19, [], null],
    ["_tva20 * 100", company, 21, [], null],
    ["Amt(601)*_tva19", BUILT_IN_VARIABLES, 0, ["_tva19"], null],
    ["x_tva20 + y + x", BUILT_IN_VARIABLES, 0, ["x_tva20", "y", "x"], null],
    ["1e3 + e", withE, 1005, [], null],
    ["2*E + 1.5e1", withE, 25, [], null],
    ["_tva19 * 100", withTva, 0, ["_tva19"], null],
    ["tva * 100", withTva, 50, [], null],
    ["Amt (601) + 1e3", BUILT_IN_VARIABLES, 0, ["Amt"], null],
    ["@rest", BUILT_IN_VARIABLES, 0, [], "notComputed"],
    ["9999999999999.99", BUILT_IN_VARIABLES, 9999999999999.99, [], null],
    ["10000000000000", BUILT_IN_VARIABLES, 0, [], "tooLarge"],
    ["1e21 * _tva19", company, 0, [], "tooLarge"],
  ] as const)("%j → %s", (text, variables, value, unknownNames, fault) => {
    expect(evaluateFormula(text, { "601": 1000 }, [], variables)).toEqual({ value, unknownNames, fault });
  });
});

describe("formula amounts computed exactly, rounded once to the centime", () => {
  const rates = formulaVariables([{ name: "_tva9", value: 0.09 }]);
  it.each([
    ["Amt(600)*_tva9", 12500.5, 1125.05],
    ["Amt(600)*_tva9", 250.5, 22.55],
    ["Amt(600)*0.19", 0.05, 0.01],
    ["Amt(600)*_tva9", 1234567.89, 111111.11],
    ["Amt(600)*0.19", 1000.1, 190.02],
    ["Amt(600)*0.01", 12500.5, 125.01],
    ["Amt(600)*_tva9/3", 12500.5, 375.02],
    ["Amt(600)/3", 12500.5, 4166.83],
    ["Amt(600)/3*3*_tva9", 12500.5, 1125.05],
    ["((Amt(600) + Amt(600)) / 2 - 0) * (_tva9 + 0)", 250.5, 22.55],
    // A credit note's VAT cancels its invoice's: the rounding of -x is minus that of x.
    ["-Amt(600)*_tva9", 12500.5, -1125.05],
    ["Amt(600)*_tva9", -12500.5, -1125.05],
    ["Amt(600)*_tva9 + -Amt(600)*_tva9", 12500.5, 0],
    ["Amt(600)*-0.19", 0.05, -0.01],
    ["Amt(600)/-3", 12500.5, -4166.83],
    ["Amt(600)*_tva9/-1", 12500.5, -1125.05],
  ])("%s with 600 = %s gives %s", (text, typed, value) => {
    expect(evaluateFormula(text, { "600": typed }, [], rates)).toEqual({ value, unknownNames: [], fault: null });
  });

  // One rounding rule: a formula rounds a decimal as the money module rounds it.
  it.each(cases.decimals.filter((row): row is [string, number] => typeof row[0] === "string" && typeof row[1] === "number"))(
    "%s rounds as the money module's %s centimes, and its negative as minus that",
    (text, cents) => {
      expect(evaluateExpression(text, {})).toBe(cents / 100);
      expect(evaluateExpression(`-(${text})`, {})).toBe(-cents / 100 || 0);
    },
  );

  it("takes a balance as the difference of its centimes", () => {
    const balances = [{ account_num: "7", total_debit: 0, total_credit: 0, solde_debit: 0.06, solde_credit: 0.05 }];
    expect(evaluateExpression(applyTemplateFunctions("balance_solde(7)/2", balances), {})).toBe(0.01);
  });

  it.each([
    ["1e400", 0, "tooLarge"],
    ["1e-400 * 1e400", 0, "tooLarge"],
    ["1e300 * 1e300", 0, "tooLarge"],
    [Array(40).fill("1e300").join("*"), 0, "tooLarge"],
    [Array(40).fill("1e300").join("*") + "/" + Array(40).fill("1e300").join("/"), 0, "tooLarge"],
    [`${Array(40).fill("1e300").join("*")} * 0`, 0, "tooLarge"],
    ["1e-330 + 2", 2, null],
  ])("a figure no amount reaches: %s → %s (%s)", (text, value, fault) => {
    expect(evaluateFormula(text, {}, [], rates)).toEqual({ value, unknownNames: [], fault });
  });
});

describe("formulas that cannot be computed say so", () => {
  it.each([
    ["1/0", "notComputed"],
    ["0/0", "notComputed"],
    ["Amt(601)/Amt(602)", "notComputed"],
    ["Amt(601)/(Amt(512)+50)", "notComputed"],
    ["(1+2", "notComputed"],
    ["1+2)", "notComputed"],
    ["1+", "notComputed"],
    ["2^3", "notComputed"],
    ["1,5", "notComputed"],
    ["50%", "notComputed"],
    ["@rest + 1", "notComputed"],
    ["(".repeat(5000) + "1" + ")".repeat(5000), "notComputed"],
    ["1e400 + 1/0", "tooLarge"],
    ["", null],
    ["Amt(601)/Amt(512)", null],
  ] as const)("%j: %s", (text, fault) => {
    expect(evaluateFormula(text, { "601": 1000, "512": -50 }).fault).toBe(fault);
  });
});

describe("accounts a formula names that the chart lacks", () => {
  const chart = chartOf(["601", "4456", "401", "512"]);
  it.each([
    ["Amt(601)*0.19", chart, undefined],
    ["Amt(607)*0.19", chart, "607"],
    ["AMT(999) + Amt(601)", chart, "999"],
    ["Amt(601) + Amt(607) + Amt(608)", chart, "607"],
    ["balance_solde(512) + balance_debit( 512 )", chart, undefined],
    ["balance_solde(513)", chart, "513"],
    ["balance_credit(514, x)", chart, "514"],
    ["line[0].amount * 2 + _tva20", chart, undefined],
    ["@rest", chart, undefined],
    ["Amt(607)*0.19", chartOf([]), undefined],
    ["Amt(607)*0.19", null, undefined],
  ])("%j → %s", (text, known, account) => {
    expect(unknownAccount(text, known)).toBe(account);
  });
});
