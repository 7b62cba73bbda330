// Ordering and search rules shared by the books' lists.

const collator = new Intl.Collator("en", { numeric: true });

/** Runs of digits compare by value: 44 < 401 < 4457 < 512, 411 < 4011. */
export const numericCompare = (a: string, b: string): number => collator.compare(a, b);

/** The lower-cased search text, or null when it is blank; only the blank test trims. */
export function searchNeedle(search: string): string | null {
  return search.trim() === "" ? null : search.toLowerCase();
}

export const contains = (haystack: string | null | undefined, needle: string): boolean =>
  typeof haystack === "string" && haystack.toLowerCase().includes(needle);

/** The item before or after `current` in `list`; no wrap-around; a missing current gives none back, next gives the first. */
export function stepIn<T>(list: readonly T[], current: T | null, step: -1 | 1, missingNextGivesFirst = false): T | null {
  const index = current === null ? -1 : list.indexOf(current);
  if (index < 0) return step === 1 && missingNextGivesFirst ? (list[0] ?? null) : null;
  return list[index + step] ?? null;
}
