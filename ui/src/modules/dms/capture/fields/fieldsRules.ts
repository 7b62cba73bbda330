// Rules of the describing form shared by the scan wizard and the upload page.

/** t becomes the type and leaves the tags; the previous type, when another, joins their end. */
export function makeMainTag(form: { type: string; tags: string[] }, tag: string): { type: string; tags: string[] } {
  const tags = form.tags.filter((t) => t !== tag);
  if (form.type && form.type !== tag && !tags.includes(form.type)) tags.push(form.type);
  return { type: tag, tags };
}

/** One entry per custom field holding a value, in the fields' order; an untouched box is absent. */
export function customExtras(fields: ReadonlyArray<{ id: string; name: string }>, values: Readonly<Record<string, string>>): Array<{ label: string; value: string }> {
  return fields.filter((field) => (values[field.id] ?? "") !== "").map((field) => ({ label: field.name, value: values[field.id] }));
}

/** Only one of the company's own correspondents is sent; a sample one is not a real reference. */
export function clientToSend(chosenId: string, companyClientIds: readonly string[]): string | undefined {
  return companyClientIds.includes(chosenId) ? chosenId : undefined;
}
