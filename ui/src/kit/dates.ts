// Dates as users see them: calendar days in the user's own time zone (Africa/Algiers for our
// users), kept as YYYY-MM-DD and shown DD/MM/YYYY in every language of the program. A day never
// passes through UTC: "today" at 00:30 in Algiers is that day, not the day before.

export interface DayParts {
  year: number;
  /** 1 to 12. */
  month: number;
  day: number;
}

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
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

/** The local calendar day of a moment, as YYYY-MM-DD. */
export function isoLocalDate(moment: Date = new Date()): string {
  return isoDay({ year: moment.getFullYear(), month: moment.getMonth() + 1, day: moment.getDate() });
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
  if (ISO_INSTANT.test(value)) {
    const moment = new Date(value);
    if (!Number.isNaN(moment.getTime())) return displayDay({ year: moment.getFullYear(), month: moment.getMonth() + 1, day: moment.getDate() });
  }
  return value;
}

/** The YYYY-MM-DD day a typed DD/MM/YYYY names (one-digit day and month allowed); null otherwise. */
export function parseDisplayDate(text: string): string | null {
  const match = DISPLAY_DAY.exec(text.trim());
  if (!match) return null;
  const parts = { day: Number(match[1]), month: Number(match[2]), year: Number(match[3]) };
  return isRealDay(parts) ? isoDay(parts) : null;
}
