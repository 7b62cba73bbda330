// @vitest-environment node
import { describe, expect, it } from "vitest";
import { readArticleNumber, readStockAmount, acceptsStockAmount } from "../../src/modules/stock/rules/numberReaders";
import { formatStockNumber } from "../../src/modules/stock/rules/formatStockNumber";
import moneyCases from "../kit/moneyCases.json";
import { add, parseDecimal, percentOf, mul, round, toMoney, toNumber, toText } from "../../src/modules/stock/rules/decimal";

const NINES = "9".repeat(400);
const value = (d: ReturnType<typeof readArticleNumber>) => (d === null ? null : toNumber(d));

describe("article form numbers", () => {
  it.each([
    ["12.5kg", 12.5],
    [" 3", 3],
    ["1,5", 1],
    ["-5", -5],
    [".5", 0.5],
    ["abc", null],
    ["", null],
    [NINES, null],
  ])("%j reads %s", (text, expected) => {
    expect(value(readArticleNumber(text))).toBe(expected);
  });
});

describe("receipt and sale numbers", () => {
  it.each([
    ["1,5", 1.5],
    ["1.5,3", 1.5],
    [",5", 0.5],
    ["12", 12],
    ["", 0],
    [".", 0],
    [NINES, 0],
  ])("%j reads %s", (text, expected) => {
    expect(toNumber(readStockAmount(text))).toBe(expected);
  });

  it.each([
    ["12,5", true],
    ["1.2", true],
    ["12a", false],
    ["1 2", false],
    ["-1", false],
  ])("the field takes %j: %s", (text, accepted) => {
    expect(acceptsStockAmount(text)).toBe(accepted);
  });
});

describe("exact decimals", () => {
  const d = (text: string) => parseDecimal(text)!;
  it("adds, multiplies and takes percentages without binary drift", () => {
    expect(toText(add(d("0.1"), d("0.2")))).toBe("0.3");
    expect(toText(percentOf(mul(d("1.5"), d("11")), d("19")))).toBe("3.135");
    expect(toMoney(percentOf(mul(d("2"), d("0.65")), d("95")))).toBe(1.24);
  });

  it.each([
    ["2.5", 0, "3"],
    ["-2.5", 0, "-3"],
    ["19.635", 2, "19.64"],
    ["19.634", 2, "19.63"],
    ["7", 2, "7"],
  ])("rounds %s to %i places as %s", (text, places, expected) => {
    expect(toText(round(d(text), places))).toBe(expected);
  });
});

describe("money figures follow the program's one cent rule", () => {
  const plain = moneyCases.decimals.filter((row): row is [string, number] => typeof row[0] === "string" && typeof row[1] === "number" && parseDecimal(row[0]) !== null);
  it.each(plain)("%s → %s centimes", (text, cents) => {
    expect(toMoney(parseDecimal(text)!)).toBe(cents / 100);
  });

  it("a negative half goes away from zero, as in the journal", () => {
    expect(toMoney(parseDecimal("-2.505")!)).toBe(-2.51);
  });
});

describe("formatStockNumber", () => {
  const fr = (n: number) => new Intl.NumberFormat("fr-DZ", { maximumFractionDigits: 2 }).format(n);
  it.each([
    [0, "—"],
    [-5, "5"],
    [6852100, fr(6852100)],
    [1234.567, fr(1234.57)],
  ])("%s shows %j", (n, expected) => {
    expect(formatStockNumber(n)).toBe(expected);
  });
});
