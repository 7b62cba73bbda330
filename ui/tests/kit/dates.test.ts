// @vitest-environment node
import { formatDate, isoLocalDate, parseDisplayDate, parseIsoDay, today } from "../../src/kit/dates";

const savedTz = process.env.TZ;
afterEach(() => {
  vi.useRealTimers();
  process.env.TZ = savedTz;
});

describe("the local day", () => {
  it.each([
    ["Africa/Algiers", "2026-03-15T23:30:00Z", "2026-03-16"],
    ["Africa/Algiers", "2026-03-16T22:59:00Z", "2026-03-16"],
    ["Africa/Algiers", "2026-02-28T23:30:00Z", "2026-03-01"],
    ["Africa/Algiers", "2026-12-31T23:00:00Z", "2027-01-01"],
    ["America/New_York", "2026-03-16T03:00:00Z", "2026-03-15"],
  ])("in %s at %s it is %s", (tz, instant, day) => {
    process.env.TZ = tz;
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(instant));
    expect(today()).toBe(day);
    expect(isoLocalDate(new Date(instant))).toBe(day);
  });

  it("writes years below 1000 with four digits", () => {
    const moment = new Date(2026, 0, 5);
    moment.setFullYear(835);
    expect(isoLocalDate(moment)).toBe("0835-01-05");
  });
});

describe("dates shown DD/MM/YYYY", () => {
  it.each([
    ["2026-01-20", "20/01/2026"],
    ["2024-02-29", "29/02/2024"],
    ["2025-02-29", "2025-02-29"],
    ["2026-13-01", "2026-13-01"],
    ["not a date", "not a date"],
    ["", ""],
    [null, ""],
  ])("%j → %j", (value, shown) => {
    expect(formatDate(value)).toBe(shown);
  });

  it("a server timestamp shows the user's local day of that moment", () => {
    process.env.TZ = "Africa/Algiers";
    expect(formatDate("2026-03-15T23:30:00Z")).toBe("16/03/2026");
    expect(formatDate("2026-03-15T12:00:00+01:00")).toBe("15/03/2026");
  });
});

describe("typed dates", () => {
  it.each([
    ["20/01/2026", "2026-01-20"],
    [" 5/3/2026 ", "2026-03-05"],
    ["29/02/2024", "2024-02-29"],
    ["29/02/2025", null],
    ["01/13/2026", null],
    ["2026-01-20", null],
    ["20/01/26", null],
  ])("%j → %j", (text, iso) => {
    expect(parseDisplayDate(text)).toBe(iso);
  });

  it.each([
    ["2026-04-31", null],
    ["2026-4-3", null],
    ["2026-04-30", { year: 2026, month: 4, day: 30 }],
  ])("parseIsoDay(%j) → %j", (value, parts) => {
    expect(parseIsoDay(value)).toEqual(parts);
  });
});
