import { defaultCustomFields, type SuggestedField } from "../lib/constants";
import type { CustomField } from "../state/types";

export interface FieldTypeStyle {
  label: string;
  description: string;
  bg: string;
  color: string;
  border: string;
}

export const customFieldTypes: Record<string, FieldTypeStyle> = {
  text: { label: "Text", description: "Short free text", bg: "#eff6ff", color: "#1e40af", border: "#bfdbfe" },
  number: { label: "Number", description: "Integer or decimal", bg: "#f0fdf4", color: "#166534", border: "#bbf7d0" },
  date: { label: "Date", description: "Calendar date picker", bg: "#fdf4ff", color: "#7e22ce", border: "#e9d5ff" },
  boolean: { label: "Toggle", description: "Yes / No switch", bg: "#fff7ed", color: "#9a3412", border: "#fed7aa" },
  select: { label: "Select", description: "Dropdown with options", bg: "#f0f9ff", color: "#075985", border: "#bae6fd" },
  textarea: { label: "Textarea", description: "Long free text", bg: "#f9fafb", color: "#374151", border: "#e5e7eb" },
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
