// Exact fractions for formula arithmetic. A rate times an amount in binary floating point lands a
// hair below the half centime (12,500.50 × 0.09 = 1,125.0449999…), so a formula counted in doubles
// rounds where an accountant's hand computation does not. Numerator over denominator in BigInt
// keeps every step exact; the centime is rounded once, at the end.

/** A fraction in lowest terms with a positive denominator. */
export interface Rational {
  readonly num: bigint;
  readonly den: bigint;
}

/** Why a step has no value: a figure beyond every amount's reach, or none at all (a division by zero). */
export interface NoValue {
  readonly fault: "tooLarge" | "notComputed";
}

export const TOO_LARGE: NoValue = { fault: "tooLarge" };
export const NOT_COMPUTED: NoValue = { fault: "notComputed" };

export type Computed = Rational | NoValue;

export const hasNoValue = (value: Computed): value is NoValue => "fault" in value;

/**
 * The largest numerator or denominator kept, in bits. Far beyond any amount (a double ends near
 * 1,024 bits), it only stops a long chain of products from growing without bound; a step past it
 * counts as a figure out of reach, as a double's overflow did.
 */
const MAX_BITS = 4096;

const ZERO: Rational = { num: 0n, den: 1n };

const abs = (value: bigint) => (value < 0n ? -value : value);

/** The greatest common divisor, never negative whatever the signs of a and b. */
function gcd(a: bigint, b: bigint): bigint {
  let x = abs(a);
  let y = abs(b);
  while (y !== 0n) [x, y] = [y, x % y];
  return x;
}

const bits = (value: bigint) => abs(value).toString(16).length * 4;

function make(num: bigint, den: bigint): Computed {
  if (den === 0n) return NOT_COMPUTED;
  const sign = den < 0n ? -1n : 1n;
  const divisor = gcd(num, den);
  const reduced = { num: (sign * num) / divisor, den: (sign * den) / divisor };
  return bits(reduced.num) > MAX_BITS || bits(reduced.den) > MAX_BITS ? TOO_LARGE : reduced;
}

const DECIMAL = /^(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/;

/**
 * The exact value of a decimal number written as the formulas write them ("1125.045", ".5",
 * "1e3"); null when the text is none. One a double cannot hold (it overflows) is too large; one a
 * double reads as 0 is 0, so the size of an exponent never sets the size of the arithmetic.
 */
export function decimalRational(text: string): Computed | null {
  const match = DECIMAL.exec(text);
  if (!match) return null;
  const approximate = Number(text);
  if (!Number.isFinite(approximate)) return TOO_LARGE;
  if (approximate === 0) return ZERO;
  const [, whole = "", fraction = "", exponent = "0"] = match;
  const scale = Number(exponent) - fraction.length;
  const digits = BigInt(whole + fraction);
  return scale >= 0 ? make(digits * 10n ** BigInt(scale), 1n) : make(digits, 10n ** BigInt(-scale));
}

export const add = (a: Rational, b: Rational) => make(a.num * b.den + b.num * a.den, a.den * b.den);
export const subtract = (a: Rational, b: Rational) => make(a.num * b.den - b.num * a.den, a.den * b.den);
export const multiply = (a: Rational, b: Rational) => make(a.num * b.num, a.den * b.den);
/** No value for a division by zero. */
export const divide = (a: Rational, b: Rational) => make(a.num * b.den, a.den * b.num);
export const negate = (a: Rational): Rational => ({ num: -a.num, den: a.den });

/** Centimes of the value, halves away from zero as the money module rounds, so the rounding of -x is minus that of x (0.125 → 13, -0.125 → -13). */
export function roundToCents(value: Rational): bigint {
  // floor(100·|value| + ½) = floor((200·|num| + den) / (2·den)), all of it positive.
  const cents = (200n * abs(value.num) + value.den) / (2n * value.den);
  return value.num < 0n ? -cents : cents;
}
