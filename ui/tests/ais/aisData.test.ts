// @vitest-environment node
import { accountClassColor, getTypeInfo } from "../../src/modules/ais/shared/aisData";
import { getAccountLabel } from "../../src/modules/ais/shared/accountLabels";

it("names unknown entry types by their id in grey", () => {
  expect(getTypeInfo("payment")).toMatchObject({ name: "Payment", color: "#dc2626" });
  expect(getTypeInfo("manual")).toMatchObject({ id: "manual", name: "manual", color: "#6b7280" });
  expect(getTypeInfo("manual").icon).toBe(getTypeInfo("ai").icon);
  expect(accountClassColor("512")).toBe("#0ea5e9");
  expect(accountClassColor("")).toBe("#6b7280");
  expect(accountClassColor("9")).toBe("#6b7280");
});

describe("getAccountLabel", () => {
  it.each([
    ["4011", "Fournisseurs"],
    ["4457", "TVA collectée"],
    ["44571", "TVA collectée"],
    ["4459", "Comptes de tiers"],
    ["12", "Comptes de capitaux"],
    ["5", "Comptes financiers"],
    ["9", ""],
    ["", ""],
    ["626", "Frais postaux / télécoms"],
    ["5121", "Banque"],
  ])("%j → %j", (num, label) => {
    expect(getAccountLabel(num)).toBe(label);
  });
});
