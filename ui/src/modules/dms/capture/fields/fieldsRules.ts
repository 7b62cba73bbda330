// Rules of the describing form shared by the scan wizard and the upload page.
import { storedAmount } from "../../lib/amountField";

/** t becomes the type and leaves the tags; the previous type, when another, joins their end. */
export function makeMainTag(form: { type: string; tags: string[] }, tag: string): { type: string; tags: string[] } {
  const tags = form.tags.filter((t) => t !== tag);
  if (form.type && form.type !== tag && !tags.includes(form.type)) tags.push(form.type);
  return { type: tag, tags };
}

/** The typed custom values by each field's stored key, in the fields' order; an untouched box is absent. */
export function customValuesByKey(fields: ReadonlyArray<{ id: string; key: string }>, values: Readonly<Record<string, string>>): Record<string, string> {
  return Object.fromEntries(fields.filter((field) => (values[field.id] ?? "") !== "").map((field) => [field.key, values[field.id]!]));
}

/** What an upload stores for a field left empty: the currency is the dinar. */
const UNTOUCHED_VALUES: Readonly<Record<string, string>> = { currency: "DZD" };

/** A custom field's value as its box shows it: what was typed, else what an upload stores for it left empty. */
export function shownCustomValue(field: { id: string; key: string }, values: Readonly<Record<string, string>>): string {
  return values[field.id] || UNTOUCHED_VALUES[field.key] || "";
}

/**
 * What an upload stores of the typed custom values: ref, amount and currency in their own places,
 * the rest as extras; the amount as the money reader reads it (a form holding an amount it cannot
 * read is not saved: `hasUnreadableAmount`).
 */
export function describedValues(byKey: Readonly<Record<string, string>>): { ref: string; amount: string; currency: string; extras: Record<string, string> } {
  const { ref = "", amount = "", currency = UNTOUCHED_VALUES.currency!, ...extras } = byKey;
  return { ref, amount: storedAmount(amount) ?? amount, currency, extras };
}

/** Only one of the company's own correspondents is sent; a sample one is not a real reference. */
export function clientToSend(chosenId: string, companyClientIds: readonly string[]): string | undefined {
  return companyClientIds.includes(chosenId) ? chosenId : undefined;
}

/** What a form still lacks: its type (the main tag), and the names of the required custom fields left blank. */
export interface MissingBeforeSave {
  type: boolean;
  fields: string[];
}

/** What the form lacks before Save, the required custom fields in their order: it is not saved while it lacks any. */
export function missingBeforeSave(type: string, fields: ReadonlyArray<{ id: string; name: string; required: boolean }>, values: Readonly<Record<string, string>>): MissingBeforeSave {
  return { type: type.trim() === "", fields: fields.filter((field) => field.required && (values[field.id] ?? "").trim() === "").map((field) => field.name) };
}

export const lacksNothing = (missing: MissingBeforeSave) => !missing.type && missing.fields.length === 0;

