import { fmt } from "../../src/kit/format";

describe("fmt", () => {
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
  ])("%j → %j", (value, text) => {
    expect(fmt(value)).toBe(text);
  });
});
