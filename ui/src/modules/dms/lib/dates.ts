// Document dates are calendar days: "YYYY-MM-DD" and "YYYY-MM" are read as local dates, never
// through UTC (where Algiers would show the day before for some zones).
const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const MONTH = /^(\d{4})-(\d{2})$/;

export const NO_DATE = "—";

export function parseLocalDate(text: string | null | undefined): Date | null {
  if (!text) return null;
  const day = DAY.exec(text);
  if (day) return validDate(new Date(Number(day[1]), Number(day[2]) - 1, Number(day[3])));
  const month = MONTH.exec(text);
  if (month) return validDate(new Date(Number(month[1]), Number(month[2]) - 1, 1));
  return validDate(new Date(text));
}

function validDate(date: Date): Date | null {
  return Number.isNaN(date.getTime()) ? null : date;
}

const dayFormat = new Intl.DateTimeFormat("fr-FR", { year: "numeric", month: "short", day: "numeric" });
const monthFormat = new Intl.DateTimeFormat("fr-FR", { year: "numeric", month: "long" });

/** 2024-03-05 → "5 mars 2024"; "—" for an empty or unreadable date. */
export function formatDocDate(date: string | null | undefined): string {
  const parsed = parseLocalDate(date);
  return parsed ? dayFormat.format(parsed) : NO_DATE;
}

export function formatMonthLabel(key: string): string {
  const parsed = parseLocalDate(key);
  return parsed ? monthFormat.format(parsed) : NO_DATE;
}

/** The day part of an ISO date-time: the text before "T". */
export function dayPart(dateTime: string | null | undefined): string {
  if (!dateTime) return "";
  return dateTime.split("T")[0] ?? "";
}
