// Amounts as users type them, read once into integer centimes. Sums and balance tests work on
// centimes so 10.4 + 10.4 equals 20.8; what goes to the server is the amount rounded to the cent.

const DECIMAL = /^([+-])?(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/;
const TYPED_AMOUNT = /^[+-]?(\d+(\.\d*)?|\.\d+)$/;

/** The typed text with its first comma read as the decimal point, when it is a plain decimal. */
function typedDecimal(text: string): string | null {
  const normalised = text.trim().replace(",", ".");
  return TYPED_AMOUNT.test(normalised) ? normalised : null;
}

/** A typed amount as a number: first comma → point; anything that is not a decimal number is 0. */
export function parseAmount(text: string | null | undefined): number {
  const decimal = typedDecimal(text ?? "");
  return decimal === null ? 0 : Number(decimal);
}

/**
 * Centimes of a decimal written in text (digits, optional point and exponent), rounded to the
 * cent with halves going up, towards +∞ (1.005 → 101, -2.505 → -250). Null when it is no decimal.
 */
export function decimalToCents(text: string): number | null {
  const match = DECIMAL.exec(text.trim());
  if (!match) return null;
  const [, sign = "+", whole = "", fraction = "", exponent = "0"] = match;
  if (whole === "" && fraction === "") return null;
  const digits = (whole + fraction).replace(/^0+(?=\d)/, "");
  // Position of the decimal point once the amount is counted in centimes.
  const point = whole.length - (whole + fraction).length + digits.length + Number(exponent) + 2;
  const padded = point > digits.length ? digits.padEnd(point, "0") : digits;
  const head = point <= 0 ? "0" : padded.slice(0, point);
  const rest = point <= 0 ? "0".repeat(-point) + padded : padded.slice(point);
  const cents = Number(head);
  const first = Number(rest[0] ?? "0");
  const beyondHalf = first > 5 || (first === 5 && /[1-9]/.test(rest.slice(1)));
  const exactlyHalf = first === 5 && !beyondHalf;
  const negative = sign === "-" && (cents !== 0 || /[1-9]/.test(rest));
  const up = beyondHalf || (exactlyHalf && !negative);
  const magnitude = cents + (up ? 1 : 0);
  return negative ? -magnitude || 0 : magnitude;
}

/** Centimes of a number, read from its shortest exact decimal form. */
export function numberToCents(value: number): number {
  if (!Number.isFinite(value)) return 0;
  return decimalToCents(String(value)) ?? 0;
}

/** Centimes of a typed amount (the text rules of `parseAmount`). */
export function amountCents(text: string | null | undefined): number {
  const decimal = typedDecimal(text ?? "");
  return decimal === null ? 0 : (decimalToCents(decimal) ?? 0);
}

/** The amount as sent to the server: a typed text or a computed number, rounded to the cent. */
export function toServerAmount(value: string | number): number {
  const cents = typeof value === "number" ? numberToCents(value) : amountCents(value);
  return cents / 100;
}

export function centsToAmount(cents: number): number {
  return cents / 100;
}

/** Sum of typed amounts, in centimes. */
export function sumCents(texts: readonly (string | null | undefined)[]): number {
  return texts.reduce((total, text) => total + amountCents(text), 0);
}
