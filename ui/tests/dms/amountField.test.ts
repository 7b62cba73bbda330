// Amount fields read the ways amounts are typed, with the money module's reader; what it cannot
// read is refused, never stored as an empty amount.
import { describe, expect, it } from "vitest";
import { hasUnreadableAmount, storedAmount } from "../../src/modules/dms/lib/amountField";
import { describedValues } from "../../src/modules/dms/capture/fields/fieldsRules";

describe("amount fields", () => {
  it.each([
    ["1 234,56", "1234.56"],
    ["1\u202f234,56", "1234.56"],
    ["1234,56", "1234.56"],
    ["1,234.56", "1234.56"],
    ["1234.56", "1234.56"],
    ["777", "777.00"],
    ["-12,5", "-12.50"],
    ["", ""],
    ["  ", ""],
    ["12,345", null],
    ["1.2.3", null],
    ["abc", null],
    ["1 23,4", null],
  ])("%j is stored as %j", (typed, stored) => expect(storedAmount(typed)).toBe(stored));

  it.each([
    [{ amount: "1 234,56" }, false],
    [{ amount: "douze" }, true],
    [{ ref: "douze" }, false],
  ])("%j holds an amount that cannot be stored: %s", (byKey, refused) => expect(hasUnreadableAmount(byKey)).toBe(refused));

  it("an upload stores the amount read, not as typed", () => {
    expect(describedValues({ ref: "R", amount: "1 234,56" })).toMatchObject({ ref: "R", amount: "1234.56" });
  });
});
