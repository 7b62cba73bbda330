// Dates as users see them: calendar days in the user's own time zone (Africa/Algiers for our
// users), kept as YYYY-MM-DD and shown DD/MM/YYYY in every language of the program, or written out
// with month names by the long-date formatter. A day never passes through UTC: "today" at 00:30 in
// Algiers is that day, not the day before.

export interface DayParts {
  year: number;
  /** 1 to 12. */
  month: number;
  day: number;
}

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const ISO_MONTH = /^(\d{4})-(\d{2})$/;
const DISPLAY_DAY = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/;
// A server timestamp: a day followed by a time (and maybe a zone).
const ISO_INSTANT = /^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}/;

const pad = (n: number, width = 2) => String(n).padStart(width, "0");

export function isRealDay({ year, month, day }: DayParts): boolean {
  const date = new Date(Date.UTC(year, month - 1, day));
  date.setUTCFullYear(year);
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

/** The day a YYYY-MM-DD text names; null when it is not a real day. */
export function parseIsoDay(value: string): DayParts | null {
  const match = ISO_DAY.exec(value);
  if (!match) return null;
  const parts = { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
  return isRealDay(parts) ? parts : null;
}

export function isoDay({ year, month, day }: DayParts): string {
  return `${pad(year, 4)}-${pad(month)}-${pad(day)}`;
}

const localDayOf = (moment: Date): DayParts => ({ year: moment.getFullYear(), month: moment.getMonth() + 1, day: moment.getDate() });

/** The local calendar day of a moment, as YYYY-MM-DD. */
export function isoLocalDate(moment: Date = new Date()): string {
  return isoDay(localDayOf(moment));
}

/** Today's local calendar day, as YYYY-MM-DD. */
export function today(): string {
  return isoLocalDate(new Date());
}

/** DD/MM/YYYY of a day. */
export function displayDay({ year, month, day }: DayParts): string {
  return `${pad(day)}/${pad(month)}/${pad(year, 4)}`;
}

/**
 * DD/MM/YYYY of a YYYY-MM-DD day, or of a server timestamp read as the local day of that moment;
 * anything else is returned as it stands (never an invented date), and nothing gives "".
 */
export function formatDate(value: string | null | undefined): string {
  if (!value) return "";
  const day = parseIsoDay(value);
  if (day) return displayDay(day);
  const moment = serverInstant(value);
  return moment ? displayDay(localDayOf(moment)) : value;
}

function serverInstant(value: string): Date | null {
  if (!ISO_INSTANT.test(value)) return null;
  const moment = new Date(value);
  return Number.isNaN(moment.getTime()) ? null : moment;
}

/** DD/MM of a day, for rows under a heading that already names the month and year; as formatDate otherwise. */
export function formatDayMonth(value: string | null | undefined): string {
  const shown = formatDate(value);
  return DISPLAY_DAY.test(shown) ? shown.slice(0, 5) : shown;
}

/** The YYYY-MM-DD day a typed DD/MM/YYYY names (one-digit day and month allowed); null otherwise. */
export function parseDisplayDate(text: string): string | null {
  const match = DISPLAY_DAY.exec(text.trim());
  if (!match) return null;
  const parts = { day: Number(match[1]), month: Number(match[2]), year: Number(match[3]) };
  return isRealDay(parts) ? isoDay(parts) : null;
}

/** The day part of a server timestamp as the server wrote it (the text before "T"); "" for nothing. */
export function dayPart(dateTime: string | null | undefined): string {
  return dateTime ? dateTime.split("T")[0] : "";
}

/**
 * The local moment a date text names: a YYYY-MM-DD day at its local midnight, a YYYY-MM month at
 * its first day, a server timestamp as that moment; null for anything else or a day that does not exist.
 */
export function parseLocalMoment(value: string | null | undefined): Date | null {
  if (!value) return null;
  const day = parseIsoDay(value);
  if (day) return localMidnight(day);
  const month = ISO_MONTH.exec(value);
  if (month) {
    const parts = { year: Number(month[1]), month: Number(month[2]), day: 1 };
    return isRealDay(parts) ? localMidnight(parts) : null;
  }
  return serverInstant(value);
}

function localMidnight({ year, month, day }: DayParts): Date {
  const moment = new Date(year, month - 1, day);
  moment.setFullYear(year);
  return moment;
}

// The program's one choice of Intl locale per interface language: British English keeps the day
// before the month as DD/MM/YYYY does, and Arabic keeps the catalogue's month names with the
// digits every other date of the program is written in.
const INTL_LOCALES: Readonly<Record<string, string>> = { en: "en-GB", fr: "fr-FR", ar: "ar-u-nu-latn" };

/** The Intl locale of an interface language ("fr", "ar-DZ"…); English for any other. */
export function intlLocale(language: string | null | undefined): string {
  const base = (language ?? "").split("-")[0].toLowerCase();
  return INTL_LOCALES[base] ?? INTL_LOCALES.en;
}

/** The written-out forms of a date, shown here for 5 March 2024 at 14:07 in English. */
const LONG_DATE_SHAPES = {
  /** 5 Mar 2024 */
  day: { day: "numeric", month: "short", year: "numeric" },
  /** 05 March 2024 */
  dayFull: { day: "2-digit", month: "long", year: "numeric" },
  /** 5 Mar */
  dayMonth: { day: "numeric", month: "short" },
  /** Tuesday 5 March */
  weekday: { weekday: "long", day: "numeric", month: "long" },
  /** March 2024 */
  month: { month: "long", year: "numeric" },
  /** Mar 2024 */
  monthShort: { month: "short", year: "numeric" },
  /** March */
  monthName: { month: "long" },
  /** Mar */
  monthNameShort: { month: "short" },
  /** Tue */
  weekdayName: { weekday: "short" },
  /** 5 Mar 2024, 14:07 */
  moment: { day: "numeric", month: "short", year: "numeric", hour: "2-digit", minute: "2-digit" },
  /** 5 Mar, 14:07 */
  momentInYear: { day: "numeric", month: "short", hour: "2-digit", minute: "2-digit" },
} satisfies Record<string, Intl.DateTimeFormatOptions>;

export type LongDateShape = keyof typeof LONG_DATE_SHAPES;

/**
 * A date written out with month names in an interface language: a moment, or a date text read by
 * parseLocalMoment; "" when it names no date.
 */
export function formatLongDate(value: Date | string | null | undefined, language: string, shape: LongDateShape): string {
  const moment = value instanceof Date ? value : parseLocalMoment(value);
  if (!moment || Number.isNaN(moment.getTime())) return "";
  return new Intl.DateTimeFormat(intlLocale(language), LONG_DATE_SHAPES[shape]).format(moment);
}

/**
 * A long date that opens a heading, a row or a list entry: its first letter is a capital there, as
 * French writes "Mars 2024" at the head of a line and "5 mars 2024" inside one.
 */
export function formatDateHeading(value: Date | string | null | undefined, language: string, shape: LongDateShape): string {
  const text = formatLongDate(value, language, shape);
  return text.charAt(0).toLocaleUpperCase(intlLocale(language)) + text.slice(1);
}

/** The twelve month names of a language as a list of choices shows them, January first. */
export function monthNames(language: string, width: "long" | "short" = "long"): string[] {
  const shape = width === "long" ? "monthName" : "monthNameShort";
  return Array.from({ length: 12 }, (_, index) => formatDateHeading(new Date(2000, index, 1), language, shape));
}
