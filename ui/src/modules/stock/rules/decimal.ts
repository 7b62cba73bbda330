// Exact decimal arithmetic for typed quantities and prices: a value is units / 10^scale with BigInt
// units, so 1,5 × 11 × 19 % is 3.135 exactly and rounds to 3.14, never to 3.13 through binary drift.
import { centsToAmount, decimalToCents } from "../../../kit/money";

export interface Decimal {
  readonly units: bigint;
  readonly scale: number;
}

export const ZERO: Decimal = { units: 0n, scale: 0 };

const DECIMAL_TEXT = /^([-+]?)(\d*)(?:\.(\d*))?$/;

/** Reads a plain decimal text ("12", "-0.5", ".5", "3."); anything else gives null. */
export function parseDecimal(text: string): Decimal | null {
  const match = DECIMAL_TEXT.exec(text);
  if (!match) return null;
  const [, sign, whole, fraction = ""] = match;
  if (whole === "" && fraction === "") return null;
  const units = BigInt((whole || "0") + fraction);
  return { units: sign === "-" ? -units : units, scale: fraction.length };
}

/** The exact decimal of a finite number as JavaScript prints it (the shortest round-trip text). */
export function fromNumber(value: number): Decimal {
  if (!Number.isFinite(value)) return ZERO;
  let text = String(value);
  if (/e/i.test(text)) text = value.toFixed(20).replace(/0+$/, "");
  return parseDecimal(text) ?? ZERO;
}

function pow10(n: number): bigint {
  return 10n ** BigInt(n);
}

function align(a: Decimal, b: Decimal): [bigint, bigint, number] {
  const scale = Math.max(a.scale, b.scale);
  return [a.units * pow10(scale - a.scale), b.units * pow10(scale - b.scale), scale];
}

export function add(a: Decimal, b: Decimal): Decimal {
  const [x, y, scale] = align(a, b);
  return { units: x + y, scale };
}

export function sub(a: Decimal, b: Decimal): Decimal {
  const [x, y, scale] = align(a, b);
  return { units: x - y, scale };
}

export function mul(a: Decimal, b: Decimal): Decimal {
  return { units: a.units * b.units, scale: a.scale + b.scale };
}

/** a / 100, exactly. */
export function percentOf(a: Decimal, rate: Decimal): Decimal {
  const product = mul(a, rate);
  return { units: product.units, scale: product.scale + 2 };
}

export function sum(values: readonly Decimal[]): Decimal {
  return values.reduce(add, ZERO);
}

export function sign(a: Decimal): -1 | 0 | 1 {
  return a.units > 0n ? 1 : a.units < 0n ? -1 : 0;
}

/** Rounds to `places` decimals, halves away from zero (2.5 → 3, −2.5 → −3). */
export function round(a: Decimal, places: number): Decimal {
  if (a.scale <= places) return a;
  const divisor = pow10(a.scale - places);
  const magnitude = a.units < 0n ? -a.units : a.units;
  let quotient = magnitude / divisor;
  if ((magnitude % divisor) * 2n >= divisor) quotient += 1n;
  return { units: a.units < 0n ? -quotient : quotient, scale: places };
}

/** The plain decimal text, without trailing zeros ("1.50" → "1.5", "2400" → "2400"). */
export function toText(a: Decimal): string {
  const negative = a.units < 0n;
  const digits = (negative ? -a.units : a.units).toString().padStart(a.scale + 1, "0");
  const whole = digits.slice(0, digits.length - a.scale);
  const fraction = digits.slice(digits.length - a.scale).replace(/0+$/, "");
  const text = fraction ? `${whole}.${fraction}` : whole;
  return negative && text !== "0" ? `-${text}` : text;
}

/** The one step from an exact value to a JavaScript number. */
export function toNumber(a: Decimal): number {
  return Number(toText(a));
}

/** A money figure: rounded to the cent by the program's one money rule, then a number of dinars. */
export function toMoney(a: Decimal): number {
  return centsToAmount(decimalToCents(toText(a)) ?? 0);
}
