// @vitest-environment node
import {
  formatPdfAmount,
  formatPlainAmount,
  formatStatementAmount,
  sumAmounts,
} from "../../src/modules/ais/statements/format/amounts";

const spaced = (s: string) => s.replace(/[\u202f\u00a0]/g, " ");

describe("amount texts", () => {
  it.each([
    [0, "—", "—", "-"],
    [1234.5, "1 234,50", "1 234,50", "1 234,50"],
    [-1234.5, "(1 234,50)", "-1 234,50", "(1 234,50)"],
    [1234567.5, "1 234 567,50", "1 234 567,50", "1 234 567,50"],
    [0.004, "—", "—", "-"],
    [-0.004, "—", "—", "-"],
    [0.1 + 0.2, "0,30", "0,30", "0,30"],
    [1.005, "1,01", "1,01", "1,01"],
    [-2.505, "(2,51)", "-2,51", "(2,51)"],
  ])("%s → statement %s, plain %s, pdf %s", (amount, statement, plain, pdf) => {
    expect(spaced(formatStatementAmount(amount))).toBe(statement);
    expect(spaced(formatPlainAmount(amount))).toBe(plain);
    expect(formatPdfAmount(amount)).toBe(pdf);
  });

  it("sums through centimes", () => {
    expect(sumAmounts(Array(10).fill(0.1))).toBe(1);
  });
});
