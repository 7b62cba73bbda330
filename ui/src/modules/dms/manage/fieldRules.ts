import { defaultCustomFields, type SuggestedField } from "../lib/constants";
import type { CustomField } from "../state/types";
import { COLOURS } from "../../../kit/tokens";

export interface FieldTypeStyle {
  label: string;
  description: string;
  bg: string;
  color: string;
  border: string;
}

export const customFieldTypes: Record<string, FieldTypeStyle> = {
  text: { label: "Text", description: "Short free text", bg: COLOURS.blue50, color: COLOURS.blue800, border: COLOURS.blue200 },
  number: { label: "Number", description: "Integer or decimal", bg: COLOURS.green50, color: COLOURS.green800, border: COLOURS.green200 },
  date: { label: "Date", description: "Calendar date picker", bg: COLOURS.fuchsia50, color: COLOURS.purple700, border: COLOURS.purple200 },
  boolean: { label: "Toggle", description: "Yes / No switch", bg: COLOURS.orange50, color: COLOURS.orange800, border: COLOURS.orange200 },
  select: { label: "Select", description: "Dropdown with options", bg: COLOURS.sky50, color: COLOURS.sky800, border: COLOURS.sky200 },
  textarea: { label: "Textarea", description: "Long free text", bg: COLOURS.subtle, color: COLOURS.grey700, border: COLOURS.border },
};

export const fieldTypeStyle = (type: string): FieldTypeStyle => customFieldTypes[type] ?? { ...customFieldTypes.text!, label: type };

/** "A, , B,," → ["A", "B"]. */
export const parseOptions = (text: string) =>
  text
    .split(",")
    .map((part) => part.trim())
    .filter(Boolean);

/** Suggestions whose key no existing field holds: a renamed field still takes its key. */
export function remainingSuggestions(fields: readonly CustomField[]): SuggestedField[] {
  const taken = new Set(fields.map((field) => field.key));
  return defaultCustomFields.filter((suggestion) => !taken.has(suggestion.key));
}
