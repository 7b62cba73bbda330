// @vitest-environment node
import {
  firstEditableEntryCol,
  isEntryCellEditable,
  isEntryLineEmpty,
  isTierAccount,
  mapEntryColForType,
  newEntryLine,
  SAMPLE_TIERS,
  sampleTiersForAccount,
  tierKindForAccount,
} from "../../src/modules/ais/shared/constants";

describe("accounts that take a third party", () => {
  it.each([
    ["4010", true, "fournisseur"],
    ["401", true, "fournisseur"],
    ["4091", true, "fournisseur"],
    ["411", true, "client"],
    ["4190", true, "client"],
    ["425", true, "salarie"],
    ["40", false, null],
    ["4011", true, "fournisseur"],
    ["512", false, null],
    ["", false, null],
  ])("%j: %s, %s", (account, takes, kind) => {
    expect(isTierAccount(account)).toBe(takes);
    expect(tierKindForAccount(account)).toBe(kind);
  });

  it("offers the sample third parties of the account's kind", () => {
    expect(SAMPLE_TIERS).toHaveLength(16);
    expect(sampleTiersForAccount("411").map((tier) => tier.ref)).toEqual(["C001", "C002", "C003", "C004", "C005", "C006"]);
    expect(sampleTiersForAccount("421")).toHaveLength(4);
    expect(sampleTiersForAccount("512")).toEqual([]);
    expect(SAMPLE_TIERS.every((tier) => tier.id === tier.ref)).toBe(true);
  });
});

describe("grid cells by line side", () => {
  it.each([
    ["normal", "", [true, true, false, false, false], 0],
    ["debit", "626", [true, false, false, true, false], 0],
    ["credit", "530", [false, true, false, false, true], 1],
    ["debit", "401", [true, false, true, true, false], 0],
    ["credit", "411", [false, true, true, false, true], 1],
  ] as const)("a %s line on %j", (type, account, editable, first) => {
    expect([0, 1, 2, 3, 4].map((column) => isEntryCellEditable(type, column, account))).toEqual(editable);
    expect(firstEditableEntryCol(type, account)).toBe(first);
  });

  it.each([
    [1, "debit", 0],
    [4, "debit", 3],
    [0, "credit", 1],
    [3, "credit", 4],
    [2, "credit", 2],
    [3, "normal", 3],
  ] as const)("column %s on a %s line maps to %s", (column, type, mapped) => {
    expect(mapEntryColForType(column, type)).toBe(mapped);
  });

  it("a line is empty without accounts and amounts, whatever its name or side", () => {
    expect(isEntryLineEmpty({ ...newEntryLine("debit"), name: "x", tier: "t" })).toBe(true);
    expect(isEntryLineEmpty({ ...newEntryLine(), amountCredit: "1" })).toBe(false);
  });
});
