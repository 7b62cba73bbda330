/** The stored key of a custom field made from its name; "f_" and the time when nothing is left. */
export function customFieldKey(name: string, now: () => number = Date.now): string {
  const key = name
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "_")
    .replace(/^_+|_+$/g, "");
  return key || `f_${now()}`;
}
