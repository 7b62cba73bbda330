import { amountCents, decimalToCents, parseAmount, sumCents, toServerAmount } from "../../src/modules/ais/shared/money";

describe("parseAmount reads what users type", () => {
  it.each([
    ["12,5", 12.5],
    ["100.50", 100.5],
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
  ])("%j → %s", (text, value) => {
    expect(parseAmount(text)).toBe(value);
  });
});

describe("amounts are rounded to the cent, halves towards +∞", () => {
  it.each([
    ["1.005", 101],
    ["-2.505", -250],
    ["-2.506", -251],
    ["100,5", 10050],
    ["0.004", 0],
    ["-0.004", 0],
    ["0.005", 1],
    ["12345678.125", 1234567813],
  ])("typed %j → %s centimes", (text, cents) => {
    expect(amountCents(text)).toBe(cents);
  });

  it.each([
    [1.005, 1.01],
    [-2.505, -2.5],
    ["100,5", 100.5],
    [1000 * 0.19, 190],
    [0.1 + 0.2, 0.3],
    [1.5e-7, 0],
    [Number.NaN, 0],
  ])("toServerAmount(%j) → %s", (value, sent) => {
    expect(toServerAmount(value)).toBe(sent);
  });

  it("reads exponents exactly", () => {
    expect(decimalToCents("1.2345e2")).toBe(12345);
    expect(decimalToCents("5e-3")).toBe(1);
    expect(decimalToCents("e5")).toBeNull();
  });
});

it("sums in centimes, so 10.4 + 10.4 equals 20.8", () => {
  expect(10.4 + 10.4 === 20.8).toBe(true);
  expect(0.1 + 0.2 === 0.3).toBe(false);
  expect(sumCents(["0.1", "0,2"])).toBe(sumCents(["0.3"]));
  expect(sumCents(["10.4", "10,4"])).toBe(amountCents("20.8"));
});
