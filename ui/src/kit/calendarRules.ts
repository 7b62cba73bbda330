// The date field's rules: what it shows at rest, the typing mask and its keys, the month grid.
// Dates are calendar days (year-month-day) and never pass through a time zone.
import { displayDay, formatLongDate, isRealDay, parseIsoDay } from "./dates";

/** Column heads of the date picker's month; weeks start on Monday. */
export const WEEKDAY_LABELS = ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"] as const;

export const DATE_MASK = "DD/MM/YYYY";
export const DATE_DIGITS = 8;

const pad = (n: number, width = 2) => String(n).padStart(width, "0");

/** "Mon 09/03/2026" for 2026-03-09; a value that is no date as it stands; null when empty. */
export function formatDateDisplay(value: string): string | null {
  if (!value) return null;
  const parts = parseIsoDay(value);
  if (!parts) return value;
  // The weekday is English in every language, like the month panel's column heads.
  return `${formatLongDate(value, "en", "weekdayName")} ${displayDay(parts)}`;
}

/** The value's day, month and year as the eight typed digits DDMMYYYY; empty when it is no date. */
export function digitsFromValue(value: string): string {
  const parts = parseIsoDay(value);
  return parts ? `${pad(parts.day)}${pad(parts.month)}${pad(parts.year, 4)}` : "";
}

/** The year-month-day the eight digits name, or null when they are not a real date. */
export function digitsToIso(digits: string): string | null {
  if (!/^\d{8}$/.test(digits)) return null;
  const parts = { day: Number(digits.slice(0, 2)), month: Number(digits.slice(2, 4)), year: Number(digits.slice(4)) };
  if (!isRealDay(parts)) return null;
  return `${digits.slice(4)}-${digits.slice(2, 4)}-${digits.slice(0, 2)}`;
}

/** The typed digits with their slashes, and the rest of the mask still to type. */
export function maskedDigits(digits: string): { typed: string; rest: string } {
  let typed = "";
  for (let i = 0; i < digits.length; i++) {
    typed += digits[i];
    if ((i === 1 || i === 3) && i < DATE_DIGITS - 1) typed += "/";
  }
  return { typed, rest: DATE_MASK.slice(typed.length) };
}

export type TypingStatus = { kind: "remaining"; left: number } | { kind: "invalid" } | { kind: "valid" };

export function typingStatus(digits: string): TypingStatus {
  if (digits.length < DATE_DIGITS) return { kind: "remaining", left: DATE_DIGITS - digits.length };
  return digitsToIso(digits) ? { kind: "valid" } : { kind: "invalid" };
}

/** What a key does while typing. `commit` is the new value when the digits make a real date. */
export interface TypingResult {
  digits: string;
  /** Typing ends. */
  end: boolean;
  /** The new value, when one is committed. */
  commit: string | null;
  /** `onEnter` is called. */
  enter: boolean;
  /** The key's own action is stopped (every key but Tab). */
  prevent: boolean;
  /** Typing ends on digits that make no date: the value stays, and the field says so. */
  refused: boolean;
}

/**
 * `untouched`: the digits are still the value's own, shown when typing began; a digit typed then
 * starts a new date in their place, as typing over a selected field does.
 */
export function typingKey(digits: string, key: string, untouched = false): TypingResult {
  const stay = (next: string): TypingResult => ({ digits: next, end: false, commit: null, enter: false, prevent: true, refused: false });
  const end = (enter: boolean): TypingResult => {
    const commit = digitsToIso(digits);
    return { digits: "", end: true, commit, enter, prevent: enter, refused: digits !== "" && commit === null };
  };
  if (/^\d$/.test(key)) {
    const from = untouched ? "" : digits;
    if (from.length >= DATE_DIGITS) return stay(from);
    const next = from + key;
    const iso = next.length === DATE_DIGITS ? digitsToIso(next) : null;
    return iso ? { digits: "", end: true, commit: iso, enter: true, prevent: true, refused: false } : stay(next);
  }
  switch (key) {
    case "Backspace":
      return stay(digits.slice(0, -1));
    case "Delete":
      return stay("");
    case "Enter":
      return end(true);
    case "Tab":
      return end(false);
    case "Escape":
      return { digits: "", end: true, commit: null, enter: false, prevent: true, refused: false };
    default:
      return stay(digits);
  }
}

/** Month in view: a year and a month from 0 (January). */
export interface MonthView {
  year: number;
  month: number;
}

export function monthOfValue(value: string, fallback: MonthView): MonthView {
  const parts = parseIsoDay(value);
  return parts ? { year: parts.year, month: parts.month - 1 } : fallback;
}

export function shiftMonth({ year, month }: MonthView, by: number): MonthView {
  const index = year * 12 + month + by;
  return { year: Math.floor(index / 12), month: ((index % 12) + 12) % 12 };
}

/** The month's days in week rows from Monday, blank (null) before the 1st and after the last. */
export function monthGrid({ year, month }: MonthView): (number | null)[][] {
  const first = new Date(Date.UTC(year, month, 1));
  first.setUTCFullYear(year);
  const lead = (first.getUTCDay() + 6) % 7;
  const days = month === 1 ? (isLeap(year) ? 29 : 28) : [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month]!;
  const cells: (number | null)[] = Array.from({ length: lead }, () => null);
  for (let day = 1; day <= days; day++) cells.push(day);
  while (cells.length % 7) cells.push(null);
  const weeks: (number | null)[][] = [];
  for (let i = 0; i < cells.length; i += 7) weeks.push(cells.slice(i, i + 7));
  return weeks;
}

function isLeap(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

export function isoOf({ year, month }: MonthView, day: number): string {
  return `${pad(year, 4)}-${pad(month + 1)}-${pad(day)}`;
}
