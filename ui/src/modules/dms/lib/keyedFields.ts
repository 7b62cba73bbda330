// Custom values are read by each field's key. Documents saved before uploads stored them so hold
// some values under the field's label ("Reference" for "ref"); those are read as the key's value.
import { documentMeta } from "../api/mappers";
import type { CustomField, DmsDocument } from "../state/types";

const blank = (value: unknown) => value === undefined || value === null || value === "";

/** The values with each label key of a field moved to that field's key, unless the key holds a value of its own. */
export function keyedExtras(extras: Readonly<Record<string, unknown>>, fields: ReadonlyArray<Pick<CustomField, "key" | "name">>): Record<string, unknown> {
  const keyed = { ...extras };
  for (const { key, name } of fields) {
    if (name === key || !(name in keyed)) continue;
    if (blank(keyed[key]) && !blank(keyed[name])) keyed[key] = keyed[name];
    delete keyed[name];
  }
  return keyed;
}

/** The document as the view shows it: figures and fields read by key, label keys mapped to their fields. */
export function withKeyedFields(doc: DmsDocument, fields: ReadonlyArray<Pick<CustomField, "key" | "name">>): DmsDocument {
  const extras = doc.meta.extras;
  if (!extras || !fields.some(({ key, name }) => name !== key && name in extras)) return doc;
  return { ...doc, meta: { ...documentMeta(keyedExtras(extras, fields)), archivePlaces: doc.meta.archivePlaces } };
}
