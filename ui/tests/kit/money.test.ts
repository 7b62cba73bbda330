// @vitest-environment node
import { UnreadableAnswer } from "../../src/kit/answerShape";
import {
  amountCents,
  centsToDecimalText,
  decimalToCents,
  fmt,
  formatCents,
  numberToCents,
  parseAmount,
  readDecimalCents,
  readTypedCents,
  serverAmountCents,
  sumAmountsCents,
  sumCents,
  toServerAmount,
} from "../../src/kit/money";
import cases from "./moneyCases.json";

describe("the shared table of amounts", () => {
  it.each(cases.numbers)("number %s → %s centimes", (amount, cents) => {
    expect(numberToCents(amount)).toBe(cents);
  });

  it.each([
    [11111111101111.1, 1_111_111_110_111_110],
    [2 ** 46, 0],
    [Number.POSITIVE_INFINITY, 0],
  ])("a figure read from the server, %s, counts %s centimes", (amount, cents) => {
    expect(numberToCents(amount)).toBe(cents);
  });

  it.each(cases.decimals)("decimal %j → %s", (text, expected) => {
    const read = readDecimalCents(String(text));
    expect(read).toEqual(typeof expected === "number" ? { ok: true, cents: expected } : { ok: false, reason: expected });
  });

  it.each([
    ["1e999999999", { ok: false, reason: "out-of-range" }],
    ["1e500000000", { ok: false, reason: "out-of-range" }],
    ["-1e-999999999", { ok: true, cents: 0 }],
    ["0.0e999999999", { ok: true, cents: 0 }],
  ])("an exponent form %j is read without writing its digits out", (text, expected) => {
    expect(readDecimalCents(text)).toEqual(expected);
  });
});

describe("what users type", () => {
  // What an amount field shows is what it is worth: every written form the screens use is read,
  // and anything that would be rounded or guessed is refused with its reason.
  it.each([
    ["", 0],
    ["   ", 0],
    [null, 0],
    ["  42 ", 4200],
    ["100.50", 10050],
    ["100,5", 10050],
    ["-150", -15000],
    ["+12", 1200],
    [".5", 50],
    ["-.5", -50],
    ["5.", 500],
    ["0012.30", 1230],
    ["1,234.5", 123450],
    ["999,999,999.99", 99999999999],
    ["1,234,567", 123456700],
    ["12 500", 1250000],
    ["1\u202f234,50", 123450],
    ["1\u00a0234.50", 123450],
    ["-1 234 567,89", -123456789],
    ["9999999999999.99", 999_999_999_999_999],
  ])("%j is worth %s centimes", (text, cents) => {
    expect(readTypedCents(text)).toEqual({ ok: true, cents });
    expect(amountCents(text)).toBe(cents);
  });

  it.each([
    ["0.335", "too-many-decimals"],
    ["1.005", "too-many-decimals"],
    ["0.004", "too-many-decimals"],
    ["12.500", "too-many-decimals"],
    // A lone comma is the decimal comma: "1,234" is not guessed to be a thousand.
    ["1,234", "too-many-decimals"],
    ["1,234.567", "too-many-decimals"],
    ["1.2.3", "not-a-number"],
    ["1,2,3", "not-a-number"],
    ["12,34,567.00", "not-a-number"],
    ["1.234,50", "not-a-number"],
    ["1 23", "not-a-number"],
    ["1,234 567", "not-a-number"],
    ["-", "not-a-number"],
    [".", "not-a-number"],
    ["- 5", "not-a-number"],
    ["abc", "not-a-number"],
    ["12abc", "not-a-number"],
    ["0x10", "not-a-number"],
    ["1e3", "not-a-number"],
    ["1e21", "not-a-number"],
    ["Infinity", "not-a-number"],
    ["1000000000000000000000", "out-of-range"],
    ["10000000000000,00", "out-of-range"],
    ["10,000,000,000,000.00", "out-of-range"],
  ])("%j is refused: %s", (text, reason) => {
    expect(readTypedCents(text)).toEqual({ ok: false, reason });
    expect(amountCents(text)).toBe(0);
  });

  it.each([
    ["12,5", 12.5],
    ["1,234.5", 1234.5],
    ["12.345", 0],
    ["1,2,3", 0],
    ["-150", -150],
    ["", 0],
  ])("parseAmount(%j) → %s", (text, value) => {
    expect(parseAmount(text)).toBe(value);
  });
});

describe("amounts leaving for the server", () => {
  it.each([
    [1.005, 1.01],
    [-2.505, -2.51],
    [-1125.045, -1125.05],
    ["100,5", 100.5],
    [1000 * 0.19, 190],
    [0.1 + 0.2, 0.3],
    [1.5e-7, 0],
    [Number.NaN, 0],
    ["9999999999999,99", 9999999999999.99],
    [11111111101111.1, 0],
  ])("toServerAmount(%j) → %s", (value, sent) => {
    expect(toServerAmount(value)).toBe(sent);
  });

  it("the largest amount comes back from its JSON number to the cent", () => {
    const sent = JSON.parse(JSON.stringify({ amount: toServerAmount("9999999999999.99") })) as { amount: number };
    expect(numberToCents(sent.amount)).toBe(999_999_999_999_999);
  });

  it.each([
    [0, "0.00"],
    [5, "0.05"],
    [-5, "-0.05"],
    [123450, "1234.50"],
    [999_999_999_999_999, "9999999999999.99"],
  ])("decimal text of %s centimes is %s", (cents, text) => {
    expect(centsToDecimalText(cents)).toBe(text);
    expect(decimalToCents(text)).toBe(cents);
  });
});

describe("server answers", () => {
  it.each([
    [12.5, 1250],
    ["12.50", 1250],
    ["12.5", 1250],
    ["-12.5000", -1250],
    [1234.56, 123456],
    [" -3.1e2 ", -31000],
    [9999999999999.99, 999_999_999_999_999],
    [11111111101111.1, 1_111_111_110_111_110],
    ["70368744177663.99", 7_036_874_417_766_399],
    [null, 0],
    [undefined, 0],
    [1234.5600000000002, 123456],
    [0.30000000000000004, 30],
    [-0.30000000000000004, -30],
    [1.0099999999999998, 101],
    ["1234.5600000000002", 123456],
    ["-0.0000000001", 0],
    ["0e999999999", 0],
  ])("%j → %s centimes", (value, cents) => {
    expect(serverAmountCents(value)).toBe(cents);
  });

  it.each([["n/a"], ["NaN"], ["12,5"], [""], ["1.005"], ["-0.125"], [0.125], [-0.125], [1.5e-7], ["1e-7"], [Number.NaN], [Number.POSITIVE_INFINITY], [123456789012345.67], [70368744177664], ["70368744177664.00"], [true], [{}], [[1]], [12.345], ["12.345"], [1.005], [12.3400001], ["1e999999999"], ["1e500000000"], ["-1e999999999999"]])(
    "%j cannot be read: never 0 or NaN",
    (value) => {
      expect(() => serverAmountCents(value)).toThrow(UnreadableAnswer);
    },
  );
});

describe("sums stay exact", () => {
  it("10.4 + 10.4 equals 20.8 and 0.1 + 0.2 equals 0.3", () => {
    expect(sumCents(["0.1", "0,2"])).toBe(sumCents(["0.3"]));
    expect(sumCents(["10.4", "10,4"])).toBe(amountCents("20.8"));
    expect(sumAmountsCents(Array(10).fill(0.1))).toBe(100);
  });
});

describe("display text", () => {
  const spaced = (s: string) => s.replace(/\u202f/g, "~");
  it.each([
    [0, "0.00", "0,00", "0,00"],
    [5, "0.05", "0,05", "0,05"],
    [-123456, "-1,234.56", "-1~234,56", "-1 234,56"],
    [100_000_000_00, "100,000,000.00", "100~000~000,00", "100 000 000,00"],
    [999_999_999_999_999, "9,999,999,999,999.99", "9~999~999~999~999,99", "9 999 999 999 999,99"],
  ])("%s centimes → %s | %s | %s", (cents, en, fr, plain) => {
    expect(formatCents(cents, "en")).toBe(en);
    expect(spaced(formatCents(cents, "fr"))).toBe(fr);
    expect(formatCents(cents, "fr-plain")).toBe(plain);
  });
});

describe("fmt, the screens' amount text", () => {
  it.each([
    [1234.5, "1,234.50"],
    [0, "0.00"],
    [-12, "-12.00"],
    [1425000, "1,425,000.00"],
    ["", ""],
    [null, ""],
    [undefined, ""],
    ["12,5", "NaN"],
    ["7.005", "7.01"],
    [1.005, "1.01"],
    [-2.505, "-2.51"],
    [123456789.12, "123,456,789.12"],
    [1e21, "1,000,000,000,000,000,000,000.00"],
  ])("%j → %j", (value, text) => {
    expect(fmt(value)).toBe(text);
  });
});
