// @vitest-environment node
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

  it.each(cases.decimals)("decimal %j → %s", (text, expected) => {
    const read = readDecimalCents(String(text));
    expect(read).toEqual(typeof expected === "number" ? { ok: true, cents: expected } : { ok: false, reason: expected });
  });
});

describe("what users type", () => {
  it.each([
    ["12,5", 12.5],
    ["100.50", 100.5],
    ["12.345", 12.345],
    ["1,234.5", 0],
    ["1,2,3", 0],
    ["-", 0],
    [".5", 0.5],
    ["5.", 5],
    ["-150", -150],
    ["", 0],
    ["abc", 0],
    ["0x10", 0],
    ["1e3", 0],
    ["Infinity", 0],
  ])("parseAmount(%j) → %s", (text, value) => {
    expect(parseAmount(text)).toBe(value);
  });

  it.each([
    ["1.005", 101],
    ["-2.505", -250],
    ["-2.506", -251],
    ["100,5", 10050],
    ["  42 ", 4200],
    ["0.004", 0],
    ["-0.004", 0],
    ["0.005", 1],
    ["12345678.125", 1234567813],
  ])("typed %j → %s centimes", (text, cents) => {
    expect(amountCents(text)).toBe(cents);
  });

  it.each([
    ["1000000000000000000000", "out-of-range"],
    ["10000000000000,00", "out-of-range"],
    ["1e21", "not-a-number"],
    ["12 500", "not-a-number"],
    [null, "not-a-number"],
  ])("%j is refused: %s", (text, reason) => {
    expect(readTypedCents(text)).toEqual({ ok: false, reason });
    expect(amountCents(text)).toBe(0);
  });
});

describe("amounts leaving for the server", () => {
  it.each([
    [1.005, 1.01],
    [-2.505, -2.5],
    ["100,5", 100.5],
    [1000 * 0.19, 190],
    [0.1 + 0.2, 0.3],
    [1.5e-7, 0],
    [Number.NaN, 0],
    ["9999999999999,99", 9999999999999.99],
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
    ["1.005", 101],
    [null, 0],
    [undefined, 0],
    ["n/a", 0],
    [Number.POSITIVE_INFINITY, 0],
  ])("%j → %s centimes", (value, cents) => {
    expect(serverAmountCents(value)).toBe(cents);
  });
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
    [-2.505, "-2.50"],
    [123456789.12, "123,456,789.12"],
    [1e21, "1,000,000,000,000,000,000,000.00"],
  ])("%j → %j", (value, text) => {
    expect(fmt(value)).toBe(text);
  });
});
