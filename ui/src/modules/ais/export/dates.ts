// The two dates exports carry: the UTC day in file names, the local day in "Généré le".
import { formatDate, isoLocalDate } from "../../../kit/dates";

const pad = (n: number) => String(n).padStart(2, "0");

/** Year-month-day of the current UTC date, for file names. */
export function utcDateStamp(now: Date = new Date()): string {
  return `${now.getUTCFullYear()}-${pad(now.getUTCMonth() + 1)}-${pad(now.getUTCDate())}`;
}

/** Day/month/year of the local date, two-digit day and month. */
export function generatedOnDate(now: Date = new Date()): string {
  return formatDate(isoLocalDate(now));
}
