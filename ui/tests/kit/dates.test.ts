// @vitest-environment node
import { dayPart, formatDate, formatDateHeading, formatDayMonth, formatLongDate, intlLocale, monthNames, isoLocalDate, parseDisplayDate, parseIsoDay, parseLocalMoment, today, type LongDateShape } from "../../src/kit/dates";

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

  it.each([
    ["2026-01-20", "20/01"],
    ["2026-01-20T23:30:00Z", "21/01"],
    ["2025-02-29", "2025-02-29"],
    ["", ""],
  ])("under a month heading %j shows %j", (value, shown) => {
    process.env.TZ = "Africa/Algiers";
    expect(formatDayMonth(value)).toBe(shown);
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

describe("date texts read as local moments", () => {
  // West of UTC, any reading through UTC shows as the day before.
  beforeEach(() => {
    process.env.TZ = "America/Sao_Paulo";
  });

  it.each([
    ["2024-03-05", [2024, 3, 5, 0, 0]],
    ["2024-03", [2024, 3, 1, 0, 0]],
    ["2024-03-05T01:30:00Z", [2024, 3, 4, 22, 30]],
    ["2024-03-05T10:00:00", [2024, 3, 5, 10, 0]],
    ["2024-02-30", null],
    ["2024-13", null],
    ["2024", null],
    ["5 March 2024", null],
    ["not a date", null],
    ["", null],
    [null, null],
  ])("%j → %j", (value, local) => {
    const moment = parseLocalMoment(value);
    expect(moment && [moment.getFullYear(), moment.getMonth() + 1, moment.getDate(), moment.getHours(), moment.getMinutes()]).toEqual(local);
  });

  it.each([
    ["2024-03-05T23:30:00Z", "2024-03-05"],
    ["2024-03-05", "2024-03-05"],
    ["", ""],
    [null, ""],
  ])("the written day of %j is %j", (value, day) => {
    expect(dayPart(value)).toBe(day);
  });
});

describe("long dates with month names", () => {
  const moment = new Date(2024, 2, 5, 14, 7);

  it.each([
    ["day", "5 Mar 2024", "5 mars 2024", "5 مارس 2024"],
    ["dayFull", "05 March 2024", "05 mars 2024", "05 مارس 2024"],
    ["dayMonth", "5 Mar", "5 mars", "5 مارس"],
    ["weekday", "Tuesday 5 March", "mardi 5 mars", "الثلاثاء، 5 مارس"],
    ["month", "March 2024", "mars 2024", "مارس 2024"],
    ["monthShort", "Mar 2024", "mars 2024", "مارس 2024"],
    ["monthName", "March", "mars", "مارس"],
    ["monthNameShort", "Mar", "mars", "مارس"],
    ["weekdayName", "Tue", "mar.", "الثلاثاء"],
    ["moment", "5 Mar 2024, 14:07", "5 mars 2024, 14:07", "5 مارس 2024، 02:07 م"],
    ["momentInYear", "5 Mar, 14:07", "5 mars, 14:07", "5 مارس، 02:07 م"],
  ] as [LongDateShape, string, string, string][])("%s: %j, %j, %j", (shape, en, fr, ar) => {
    expect([formatLongDate(moment, "en", shape), formatLongDate(moment, "fr", shape), formatLongDate(moment, "ar", shape)]).toEqual([en, fr, ar]);
  });

  it.each([
    ["fr", "fr-FR"],
    ["ar-DZ", "ar-u-nu-latn"],
    ["EN", "en-GB"],
    ["de", "en-GB"],
    ["", "en-GB"],
    [undefined, "en-GB"],
  ])("the language %j is written in %j", (language, locale) => {
    expect(intlLocale(language)).toBe(locale);
  });

  it("reads date texts in local time and gives nothing for what names no date", () => {
    process.env.TZ = "America/Sao_Paulo";
    expect(formatLongDate("2024-03-05", "fr", "day")).toBe("5 mars 2024");
    expect(formatLongDate("2024-03", "fr", "month")).toBe("mars 2024");
    expect(formatLongDate("2024-03-05T01:30:00Z", "en", "moment")).toBe("4 Mar 2024, 22:30");
    expect(["not a date", "", null, new Date(Number.NaN)].map((value) => formatLongDate(value, "en", "day"))).toEqual(["", "", "", ""]);
  });

  it.each([
    ["fr", "month", "2024-08", "Août 2024"],
    ["fr", "day", "2024-03-05", "5 mars 2024"],
    ["fr", "weekday", "2024-03-05", "Mardi 5 mars"],
    ["en", "month", "2024-03", "March 2024"],
    ["ar", "month", "2024-03", "مارس 2024"],
    ["fr", "month", "not a date", ""],
  ] as [string, LongDateShape, string, string][])("in %s a %s heading of %j is %j", (language, shape, value, heading) => {
    expect(formatDateHeading(value, language, shape)).toBe(heading);
  });

  it("lists the twelve months of each language, January first", () => {
    expect(monthNames("fr")).toEqual(["Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"]);
    expect(monthNames("en")).toEqual(["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"]);
    expect(monthNames("ar")).toEqual(["يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"]);
    expect(monthNames("ar", "short")).toEqual(monthNames("ar"));
    expect(monthNames("fr", "short")).toEqual(["Janv.", "Févr.", "Mars", "Avr.", "Mai", "Juin", "Juil.", "Août", "Sept.", "Oct.", "Nov.", "Déc."]);
    expect(monthNames("en", "short")).toEqual(["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"]);
  });
});
