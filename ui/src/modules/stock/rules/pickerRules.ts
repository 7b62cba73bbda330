// What the supplier and article pickers do with their text.
import { matchesSearch } from "./searchText";

export interface Pickable {
  code: string;
  name: string;
}

/** The items whose name or code holds the text. */
export function matchingItems<T extends Pickable>(items: readonly T[], text: string): T[] {
  return items.filter((item) => matchesSearch(text, [item.name, item.code]));
}

export type LeaveOutcome<T> = { kind: "keep" } | { kind: "clear" } | { kind: "take"; item: T };

/**
 * Leaving a picker's field: an emptied text clears the choice, an untouched empty text keeps it,
 * a text equal (ignoring case) to a code, else to a name, takes that item; anything else is dropped.
 */
export function leavePicker<T extends Pickable>(items: readonly T[], text: string, touched: boolean): LeaveOutcome<T> {
  const wanted = text.trim().toLowerCase();
  if (wanted === "") return touched ? { kind: "clear" } : { kind: "keep" };
  const item =
    items.find((candidate) => candidate.code.toLowerCase() === wanted) ??
    items.find((candidate) => candidate.name.toLowerCase() === wanted);
  return item ? { kind: "take", item } : { kind: "keep" };
}

/** Moves a highlight by `step`, held within a list of `count` items. */
export function moveHighlight(current: number, step: number, count: number): number {
  if (count === 0) return 0;
  return Math.min(count - 1, Math.max(0, current + step));
}
