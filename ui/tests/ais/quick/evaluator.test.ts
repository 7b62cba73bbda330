// @vitest-environment node
import { applyTemplateFunctions, BUILT_IN_VARIABLES, evaluateExpression, evaluateFormula, formulaVariables } from "../../../src/modules/ais/quick/formula/evaluate";
import type { TrialBalanceRowValues } from "../../../src/modules/ais/quick/formula/variables";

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
    ["_tva200", 0.2],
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
    ["-0.125", -0.12],
    ["1.005", 1.01],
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
  it.each([
    ["Amt(601)*_tva19", company, 190, [], false],
    ["_TVA19 * 100", company, 19, [], false],
    ["_tva20 * 100", company, 21, [], false],
    ["Amt(601)*_tva19", BUILT_IN_VARIABLES, 0, ["_tva19"], false],
    ["x_tva20 + y + x", BUILT_IN_VARIABLES, 0, ["x", "y"], false],
    ["Amt (601) + 1e3", BUILT_IN_VARIABLES, 0, ["Amt"], false],
    ["@rest", BUILT_IN_VARIABLES, 0, [], false],
    ["9999999999999.99", BUILT_IN_VARIABLES, 9999999999999.99, [], false],
    ["10000000000000", BUILT_IN_VARIABLES, 0, [], true],
    ["1e21 * _tva19", company, 0, [], true],
  ] as const)("%j → %s", (text, variables, value, unknownNames, tooLarge) => {
    expect(evaluateFormula(text, { "601": 1000 }, [], variables)).toEqual({ value, unknownNames, tooLarge });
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
    ["-Amt(600)*_tva9", 12500.5, -1125.04],
    ["Amt(600)*_tva9", -12500.5, -1125.04],
  ])("%s with 600 = %s gives %s", (text, typed, value) => {
    expect(evaluateFormula(text, { "600": typed }, [], rates)).toEqual({ value, unknownNames: [], tooLarge: false });
  });

  it("takes a balance as the difference of its centimes", () => {
    const balances = [{ account_num: "7", total_debit: 0, total_credit: 0, solde_debit: 0.06, solde_credit: 0.05 }];
    expect(evaluateExpression(applyTemplateFunctions("balance_solde(7)/2", balances), {})).toBe(0.01);
  });

  it.each([
    ["1e400", 0, false],
    ["1e-400 * 1e400", 0, false],
    ["1e300 * 1e300", 0, true],
    [Array(40).fill("1e300").join("*"), 0, false],
    ["1e-330 + 2", 2, false],
  ])("a figure no amount reaches: %s → %s", (text, value, tooLarge) => {
    expect(evaluateFormula(text, {}, [], rates)).toEqual({ value, unknownNames: [], tooLarge });
  });
});
