// Amount texts of the statement screens and files. Amounts arrive as numbers of dinars; they are
// rounded to the centime once here, through the shared money rule (halves away from zero, from the number's
// decimal form), so a float residue never shows as "-0,00".
import { centsToAmount, numberToCents } from "../../../../kit/money";

const frDz = new Intl.NumberFormat("fr-DZ", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

export const toCentimes = numberToCents;

export const fromCentimes = centsToAmount;

/** Sums amounts through integer centimes, so long columns add up to the centime. */
export function sumAmounts(amounts: readonly number[]): number {
  let total = 0;
  for (const a of amounts) total += toCentimes(a);
  return fromCentimes(total);
}

/** Screen amount: "—" for zero, a negative amount in parentheses. */
export function formatStatementAmount(amount: number): string {
  const c = toCentimes(amount);
  if (c === 0) return "—";
  const text = frDz.format(Math.abs(c) / 100);
  return c < 0 ? `(${text})` : text;
}

/** Screen amount with its sign: "—" for zero. */
export function formatPlainAmount(amount: number): string {
  const c = toCentimes(amount);
  if (c === 0) return "—";
  return frDz.format(c / 100);
}

/** PDF amount: plain spaces between thousands (the PDF fonts lack the narrow no-break space). */
export function formatPdfAmount(amount: number): string {
  const c = toCentimes(amount);
  if (c === 0) return "-";
  const abs = Math.abs(c);
  const whole = String(Math.floor(abs / 100)).replace(/\B(?=(\d{3})+(?!\d))/g, " ");
  const text = `${whole},${String(abs % 100).padStart(2, "0")}`;
  return c < 0 ? `(${text})` : text;
}

const HEX_COLOUR = /^#[0-9a-fA-F]{6}$/;

export function isHexColour(value: unknown): value is string {
  return typeof value === "string" && HEX_COLOUR.test(value);
}

/** A colour from data, or the fallback when it is not #rrggbb. */
export function safeColour(value: unknown, fallback: string): string {
  return isHexColour(value) ? value : fallback;
}
