// The two ways the stock screens read typed numbers. They differ on purpose: the article forms stop
// at a comma, the receipt and sale forms take the first comma as the decimal point.
import { parseDecimal, ZERO, type Decimal } from "./decimal";

const LEADING_NUMBER = /^[-+]?(?:\d+(?:\.\d*)?|\.\d+)/;
const LEADING_AMOUNT = /^(?:\d+(?:\.\d*)?|\.\d+)/;

// A run of hundreds of digits has no finite number: it counts as unreadable, never as Infinity.
function finite(text: string): Decimal | null {
  if (!Number.isFinite(Number(text))) return null;
  return parseDecimal(text);
}

/** Article forms: leading spaces skipped, the longest decimal number at the start, or null. */
export function readArticleNumber(text: string): Decimal | null {
  const match = LEADING_NUMBER.exec(text.replace(/^\s+/, ""));
  return match ? finite(match[0]) : null;
}

/** Receipt and sale fields: the first comma is the decimal point; unreadable counts as 0. */
export function readStockAmount(text: string): Decimal {
  const match = LEADING_AMOUNT.exec(text.replace(",", "."));
  return (match && finite(match[0])) || ZERO;
}

/** Whether a field of the receipt and sale forms accepts this text (digits, "." and "," only). */
export function acceptsStockAmount(text: string): boolean {
  return /^[\d.,]*$/.test(text);
}
