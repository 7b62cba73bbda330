import { accountClassColor, fmt, getTypeInfo, today } from "../../src/modules/ais/shared/aisData";
import { getAccountLabel } from "../../src/modules/ais/shared/accountLabels";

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

describe("today is the user's local day", () => {
  const savedTz = process.env.TZ;
  afterEach(() => {
    vi.useRealTimers();
    process.env.TZ = savedTz;
  });

  it.each([
    ["Africa/Algiers", "2026-03-15T23:30:00Z", "2026-03-16"],
    ["Africa/Algiers", "2026-03-16T22:59:00Z", "2026-03-16"],
    ["America/New_York", "2026-03-16T03:00:00Z", "2026-03-15"],
  ])("in %s at %s it is %s", (tz, instant, day) => {
    process.env.TZ = tz;
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(instant));
    expect(today()).toBe(day);
  });
});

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
