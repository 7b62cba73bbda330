// The user's calendar day (Africa/Algiers users), never the UTC one.
function pad2(n: number): string {
  return String(n).padStart(2, "0");
}

/** A local date as year-month-day. */
export function isoLocalDate(date: Date): string {
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

/** Today's local date (the user's calendar day, not the UTC one), year-month-day. */
export function today(): string {
  return isoLocalDate(new Date());
}
