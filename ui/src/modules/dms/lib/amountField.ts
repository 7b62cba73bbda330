// A document's amount as typed and as stored: typed the ways the money reader takes ("1 234,56",
// "1234,56", "1,234.56", "1234.56"), stored as a plain decimal text with two decimals. What the
// reader cannot take is refused on the field, never stored as an empty amount.
import { centsToDecimalText, readTypedCents } from "../../../kit/money";

/** The custom field holding the document's amount. */
export const AMOUNT_KEY = "amount";

export const isAmountField = (field: { key: string }): boolean => field.key === AMOUNT_KEY;

/** The amount to store for the typed text: "" for a blank field, null when the text is no amount. */
export function storedAmount(typed: string): string | null {
  if (typed.trim() === "") return "";
  const read = readTypedCents(typed);
  return read.ok ? centsToDecimalText(read.cents) : null;
}

/** Whether the typed custom values (by field key) hold an amount that cannot be stored. */
export function hasUnreadableAmount(byKey: Readonly<Record<string, string>>): boolean {
  const typed = byKey[AMOUNT_KEY];
  return typed !== undefined && storedAmount(typed) === null;
}
