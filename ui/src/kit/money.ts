// Money as integer centimes. Text becomes centimes once, where it enters (what users type, the
// decimals the server answers) and centimes become text once, where they leave (the screen, the
// server). Sums and comparisons in between are integer arithmetic, so 10.4 + 10.4 equals 20.8.
import { UnreadableAnswer, type Check } from "./answerShape";

/**
 * The largest amount held, in centimes: 13 digits of dinars and the cents. Up to here an amount
 * also survives the trip through a JSON number and back to the cent (15 significant digits), so
 * what the server stores is what was typed; beyond it the last cents would change silently.
 */
export const MAX_CENTS = 999_999_999_999_999;

/**
 * The largest amount read from the server, in centimes: totals of many lines pass `MAX_CENTS`.
 * Below 2^46 dinars a double's step is under a centime, so a JSON number still tells its cents
 * exactly; beyond it neighbouring centimes share one number and the figure cannot be read.
 */
export const MAX_READ_CENTS = 2 ** 46 * 100 - 1;

export type CentsRead = { ok: true; cents: number } | { ok: false; reason: "not-a-number" | "out-of-range" };

/** What an amount the server sent is worth, or why it cannot be shown as stored. */
export type ServerRead = CentsRead | { ok: false; reason: "below-the-centime" };

/** What a typed amount is worth, or why it cannot be saved as typed. */
export type TypedRead = { ok: true; cents: number } | { ok: false; reason: "not-a-number" | "too-many-decimals" | "out-of-range" };

const DECIMAL = /^([+-])?(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/;

const notANumber = { ok: false, reason: "not-a-number" } as const;

/**
 * The ways an amount may be typed, as the screens write amounts: plain with a point or a comma
 * ("1234.5", "1234,5"), grouped by commas with a point ("1,234.50", en and ar) or grouped by
 * spaces with a comma or a point ("1 234,50", fr). A lone comma is the decimal comma, so
 * "1,234" has three decimals rather than a guessed grouping.
 */
const TYPED_FORMS = [
  /^(?<whole>\d*)(?:[.,](?<fraction>\d*))?$/,
  /^(?<whole>\d{1,3}(?:,\d{3})+)(?:\.(?<fraction>\d*))?$/,
  /^(?<whole>\d{1,3}(?:[ \u00a0\u202f]\d{3})+)(?:[.,](?<fraction>\d*))?$/,
];
const TYPED_SIGN = /^(?<sign>[+-]?)(?<body>.*)$/s;

type DecimalSplit = { ok: true; negative: boolean; cents: number; below: string } | Extract<CentsRead, { ok: false }>;

/** How many digits below the centime tell all the readers ask: the rounding digit and whether a float's leftover is under a millionth of a centime. */
const BELOW_KEPT = 8;

/**
 * A decimal text (digits, optional point and exponent) split at the centime: the whole centimes and
 * the first digits below them. The range is checked from the exponent before any digit is built,
 * so "1e999999999" is out of range at once rather than a string of a billion zeros.
 */
function splitAtCentime(text: string, max: number): DecimalSplit {
  const match = DECIMAL.exec(text.trim());
  if (!match) return notANumber;
  const [, sign = "+", whole = "", fraction = "", exponent = "0"] = match;
  if (whole === "" && fraction === "") return notANumber;
  const digits = (whole + fraction).replace(/^0+/, "");
  if (digits === "") return { ok: true, negative: false, cents: 0, below: "" };
  // Position of the decimal point in the significant digits once the amount is counted in centimes.
  const point = whole.length - (whole + fraction).length + digits.length + Number(exponent) + 2;
  if (point > String(max).length) return { ok: false, reason: "out-of-range" };
  if (point <= 0) return { ok: true, negative: sign === "-", cents: 0, below: ("0".repeat(Math.min(-point, BELOW_KEPT)) + digits).slice(0, BELOW_KEPT + 1) };
  const head = digits.padEnd(point, "0").slice(0, point);
  return { ok: true, negative: sign === "-", cents: Number(head), below: digits.slice(point, point + BELOW_KEPT + 1) };
}

function signed(negative: boolean, magnitude: number, max: number): CentsRead {
  if (magnitude > max) return { ok: false, reason: "out-of-range" };
  return { ok: true, cents: negative ? -magnitude || 0 : magnitude };
}

/**
 * Centimes of a decimal written in text (digits, optional point and exponent, as the server and
 * JavaScript write numbers), rounded to the cent with halves away from zero, so that the rounding
 * of -x is minus that of x (1.005 → 101, -2.505 → -251). Works on the digits, never through a
 * binary fraction.
 */
export function readDecimalCents(text: string, max: number = MAX_CENTS): CentsRead {
  const split = splitAtCentime(text, max);
  if (!split.ok) return split;
  const up = Number(split.below[0] ?? "0") >= 5;
  return signed(split.negative, split.cents + (up ? 1 : 0), max);
}

/**
 * Centimes of a decimal text that holds no part below the centime ("12.50", "12.5", "1.2500"); one
 * that does is refused, never rounded. A value within a millionth of a centime of a centime is that
 * centime: what a server summing binary floats writes (1234.5600000000002, 0.30000000000000004).
 */
function readExactCents(text: string, max: number): ServerRead {
  const split = splitAtCentime(text, max);
  if (!split.ok) return split;
  const leftover = split.below.slice(0, 6);
  if (/^0*$/.test(leftover)) return signed(split.negative, split.cents, max);
  if (leftover === "999999") return signed(split.negative, split.cents + 1, max);
  return { ok: false, reason: "below-the-centime" };
}

/**
 * What a user typed in an amount field, in centimes, read exactly as it shows: a blank field is 0;
 * a third decimal is refused rather than rounded away, and text in none of the typed forms
 * (two points, misplaced grouping, an exponent) is refused rather than counted as 0.
 */
export function readTypedCents(text: string | null | undefined): TypedRead {
  const trimmed = (text ?? "").trim();
  if (trimmed === "") return { ok: true, cents: 0 };
  const { sign = "", body = "" } = TYPED_SIGN.exec(trimmed)?.groups ?? {};
  const parts = TYPED_FORMS.map((form) => form.exec(body)?.groups).find((groups) => groups !== undefined);
  if (!parts) return notANumber;
  const whole = (parts.whole ?? "").replace(/\D/g, "");
  const fraction = parts.fraction ?? "";
  if (whole === "" && fraction === "") return notANumber;
  if (fraction.length > 2) return { ok: false, reason: "too-many-decimals" };
  return readDecimalCents(`${sign}${whole}.${fraction}`);
}

/** Centimes of a decimal text; null when it is no decimal or beyond `MAX_CENTS`. */
export function decimalToCents(text: string): number | null {
  const read = readDecimalCents(text);
  return read.ok ? read.cents : null;
}

/** Centimes of a figure (a computed one, or one the readers took in), from its shortest exact decimal form; 0 when not finite or beyond `MAX_READ_CENTS`. */
export function numberToCents(value: number): number {
  if (!Number.isFinite(value)) return 0;
  const read = readDecimalCents(String(value), MAX_READ_CENTS);
  return read.ok ? read.cents : 0;
}

/**
 * What an amount the server sent is worth: a finite number (by its shortest decimal form, so the
 * double nearest 1234.56 reads as 1234.56) or a decimal text, to the centime, up to
 * `MAX_READ_CENTS`; null or nothing is 0. Anything else ("NaN", "12,5", a part below the centime
 * such as "-0.125", a number beyond exact centimes, a boolean) is refused, so a figure drawn is
 * the one stored, never a rounded one, 0 or NaN.
 */
export function readServerAmount(value: unknown): ServerRead {
  if (value === null || value === undefined) return { ok: true, cents: 0 };
  if (typeof value === "number") return Number.isFinite(value) ? readExactCents(String(value), MAX_READ_CENTS) : notANumber;
  if (typeof value === "string") return readExactCents(value, MAX_READ_CENTS);
  return notANumber;
}

/** An amount field the server may send: what `readServerAmount` reads. */
export const isServerAmount: Check<number | string | null | undefined> = (value): value is number | string | null | undefined =>
  readServerAmount(value).ok;

/** Centimes of an amount the server sent; one `readServerAmount` refuses makes the answer unreadable (`UnreadableAnswer`). */
export function serverAmountCents(value: unknown): number {
  const read = readServerAmount(value);
  if (!read.ok) throw new UnreadableAnswer(`amount ${typeof value === "string" ? JSON.stringify(value) : String(value)}: ${read.reason}`);
  return read.cents;
}

/**
 * A copy of a row the server sent with its named amounts as exact dinars, null or absent ones as 0,
 * so the screens compute and draw numbers only; an amount that cannot be read throws `UnreadableAnswer`.
 */
export function withServerAmounts<T extends object>(row: T, fields: readonly (keyof T)[]): T {
  const read: T = { ...row };
  for (const field of fields) (read as Record<keyof T, unknown>)[field] = centsToAmount(serverAmountCents(row[field]));
  return read;
}

/** Centimes of a typed amount; 0 when it is no amount or beyond range (`readTypedCents` tells which). */
export function amountCents(text: string | null | undefined): number {
  const read = readTypedCents(text);
  return read.ok ? read.cents : 0;
}

/** A typed amount as the number it spells, for formulas; 0 when `readTypedCents` refuses it. */
export function parseAmount(text: string | null | undefined): number {
  return centsToAmount(amountCents(text));
}

/** The amount as sent to the server: a typed text or a computed number, rounded to the cent. */
export function toServerAmount(value: string | number): number {
  const cents = typeof value === "number" ? (Number.isFinite(value) ? decimalToCents(String(value)) : null) : amountCents(value);
  return centsToAmount(cents ?? 0);
}

/** Dinars as a JavaScript number, for the server's JSON and for charts; exact up to `MAX_CENTS`. */
export function centsToAmount(cents: number): number {
  return cents / 100;
}

/** The plain decimal text with two decimals ("-1234.50"), for servers and files that take text. */
export function centsToDecimalText(cents: number): string {
  const abs = Math.abs(cents);
  const text = `${Math.trunc(abs / 100)}.${String(abs % 100).padStart(2, "0")}`;
  return cents < 0 ? `-${text}` : text;
}

/** Sum of typed amounts, in centimes. */
export function sumCents(texts: readonly (string | null | undefined)[]): number {
  return texts.reduce((total, text) => total + amountCents(text), 0);
}

/** Sum of server amounts, each rounded to the cent first, in centimes. */
export function sumAmountsCents(amounts: readonly number[]): number {
  return amounts.reduce((total, amount) => total + numberToCents(amount), 0);
}

/** How amounts are written: en "1,234.50", fr "1 234,50" (narrow no-break spaces), fr-plain with plain spaces (PDF fonts lack the narrow one). */
export type AmountStyle = "en" | "fr" | "fr-plain";

const GROUPS: Record<AmountStyle, { group: string; point: string }> = {
  en: { group: ",", point: "." },
  fr: { group: "\u202f", point: "," },
  "fr-plain": { group: " ", point: "," },
};

/** Centimes as display text with two decimals and a leading "-" when negative; from the integer, never through a binary fraction. */
export function formatCents(cents: number, style: AmountStyle = "en"): string {
  const { group, point } = GROUPS[style];
  const abs = Math.abs(cents);
  const whole = String(Math.trunc(abs / 100)).replace(/\B(?=(\d{3})+(?!\d))/g, group);
  const text = `${whole}${point}${String(abs % 100).padStart(2, "0")}`;
  return cents < 0 ? `-${text}` : text;
}

const EN_US = new Intl.NumberFormat("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** A dinar amount (number or decimal text) as the screens write it, en grouping, two decimals, rounded by the cent rule; empty for no value. */
export function fmt(value: number | string | null | undefined): string {
  if (value === "" || value === null || value === undefined) return "";
  const amount = Number(value);
  const read = Number.isFinite(amount) ? readDecimalCents(String(amount)) : null;
  return read?.ok ? formatCents(read.cents, "en") : EN_US.format(amount);
}
