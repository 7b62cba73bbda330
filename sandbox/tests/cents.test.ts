import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { cents } from "../src/books/cents.js";

// The UI's money module and this server's own copy round amounts the same way: one case table.
const shared = JSON.parse(readFileSync(new URL("../../ui/tests/kit/moneyCases.json", import.meta.url), "utf8")) as { numbers: [number, number][] };

describe("cents", () => {
  it.each(shared.numbers)("%s → %s centimes", (amount, expected) => {
    expect(cents(amount)).toBe(expected);
  });

  it.each([Number.NaN, Infinity, -Infinity])("%s → 0", (amount) => {
    expect(cents(amount)).toBe(0);
  });
});
