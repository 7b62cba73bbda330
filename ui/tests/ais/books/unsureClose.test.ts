// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { FiscalYear } from "../../../src/modules/ais/stores";
import { afterListRead, untilBoundEnds, type UnsureClose } from "../../../src/modules/ais/stores/unsureClose";

const unsure: UnsureClose = { companyId: "c1", id: "11", end: { kind: "notReached", reason: "timedOut", mayBeStored: true }, boundEndsAt: 50_000 };
const year = (id: string, status: string): FiscalYear => ({ id, year: 2020 + Number(id), start_date: "", end_date: "", status, closed_at: status === "open" ? null : "2026-03-01T10:00:00Z" });

describe("an unsure close", () => {
  it.each([
    ["a connection cut before the bound waits for the rest of it", 30_000, 20_000],
    ["a close that timed out is read again at once", 50_000, 0],
    ["a bound already past is read again at once", 70_000, 0],
  ])("%s", (_case, now, wait) => {
    expect(untilBoundEnds(unsure, now)).toBe(wait);
  });

  it.each([
    ["the list shows the year closed: gone", "c1", [year("12", "open"), year("11", "closed")], null],
    ["the list still shows it open: stays", "c1", [year("12", "open"), year("11", "open")], unsure],
    ["the list does not hold the year: stays", "c1", [year("12", "closed")], unsure],
    ["another company's list: stays", "c2", [year("11", "closed")], unsure],
  ] as const)("after a list read, %s", (_case, companyId, list, left) => {
    expect(afterListRead(unsure, companyId, list)).toBe(left);
  });
});
