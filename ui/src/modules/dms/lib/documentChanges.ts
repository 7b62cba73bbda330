// What the document view changed, kept apart from the copy it was shown: a save reads the document
// again and writes only these changes on top of what the server holds now, so another user's
// change made meanwhile stays (custom fields key by key, tags as the additions and removals made).
import { documentMeta } from "../api/mappers";
import { keyedExtras } from "./keyedFields";
import type { CustomField, DmsDocument, DocumentPatch } from "../state/types";

type Defs = ReadonlyArray<Pick<CustomField, "key" | "name">>;

/** One edit of the view, or all of them folded together. */
export interface DocumentChanges {
  title?: string;
  type?: string;
  client?: string;
  storagePlaceId?: string | null;
  /** Custom values by field key. */
  fields?: Readonly<Record<string, unknown>>;
  tagsAdded?: readonly string[];
  tagsRemoved?: readonly string[];
}

/** A part of the document the view shows and edits. */
export type DocumentAspect = "title" | "type" | "client" | "storagePlace" | "tags" | { field: string };

const SCALARS = ["title", "type", "client", "storagePlaceId"] as const;

const without = (list: readonly string[], gone: readonly string[]) => list.filter((tag) => !gone.includes(tag));
const withAll = (list: readonly string[], more: readonly string[]) => [...list, ...more.filter((tag, i) => !list.includes(tag) && more.indexOf(tag) === i)];

/** The edits, oldest first, as one change: a later edit of a value wins; adding a tag undoes its removal and the other way round. */
export function foldChanges(edits: readonly DocumentChanges[]): DocumentChanges {
  const folded: { -readonly [K in keyof DocumentChanges]: DocumentChanges[K] } = {};
  let added: readonly string[] = [];
  let removed: readonly string[] = [];
  let fields: Record<string, unknown> = {};
  for (const edit of edits) {
    for (const key of SCALARS) if (key in edit) Object.assign(folded, { [key]: edit[key] });
    if (edit.fields) fields = { ...fields, ...edit.fields };
    const [wasAdded, wasRemoved] = [added, removed];
    added = withAll(without(wasAdded, edit.tagsRemoved ?? []), without(edit.tagsAdded ?? [], wasRemoved));
    removed = withAll(without(wasRemoved, edit.tagsAdded ?? []), without(edit.tagsRemoved ?? [], wasAdded));
  }
  if (Object.keys(fields).length > 0) folded.fields = fields;
  if (added.length > 0) folded.tagsAdded = added;
  if (removed.length > 0) folded.tagsRemoved = removed;
  return folded;
}

export const hasChanges = (changes: DocumentChanges): boolean => Object.keys(changes).length > 0;

/** The key of an edit that holds the part's changes. */
const ASPECT_KEYS = { title: "title", type: "type", client: "client", storagePlace: "storagePlaceId" } as const;

/**
 * The edits less those of the parts named: what stays of them once the user declined to write
 * over another user's change of those parts, so the screen shows what is stored there and no
 * later save sends them. Edits left empty are dropped.
 */
export function withoutAspects(edits: readonly DocumentChanges[], aspects: readonly DocumentAspect[]): DocumentChanges[] {
  const fields = new Set(aspects.flatMap((aspect) => (typeof aspect === "string" ? [] : [aspect.field])));
  const kept = edits.map((edit) => {
    const next: { -readonly [K in keyof DocumentChanges]: DocumentChanges[K] } = { ...edit };
    for (const aspect of aspects) {
      if (aspect === "tags") {
        delete next.tagsAdded;
        delete next.tagsRemoved;
      } else if (typeof aspect === "string") delete next[ASPECT_KEYS[aspect]];
    }
    if (next.fields) {
      const left = Object.fromEntries(Object.entries(next.fields).filter(([key]) => !fields.has(key)));
      if (Object.keys(left).length > 0) next.fields = left;
      else delete next.fields;
    }
    return next;
  });
  return kept.filter(hasChanges);
}

/** The edit that turns the tag list `before` into `after`. */
export function tagEdit(before: readonly string[], after: readonly string[]): DocumentChanges {
  return foldChanges([{ tagsAdded: without(after, before), tagsRemoved: without(before, after) }]);
}

function changedTags(doc: DmsDocument, changes: DocumentChanges): string[] {
  return withAll(without(doc.tags, changes.tagsRemoved ?? []), changes.tagsAdded ?? []);
}

function changedExtras(doc: DmsDocument, changes: DocumentChanges, defs: Defs): Record<string, unknown> {
  return { ...keyedExtras(doc.meta.extras ?? {}, defs), ...changes.fields };
}

/** The document with the changes applied, as the view shows it. */
export function withChanges(doc: DmsDocument, changes: DocumentChanges, defs: Defs): DmsDocument {
  if (!hasChanges(changes)) return doc;
  const next: DmsDocument = { ...doc };
  for (const key of SCALARS) if (key in changes) Object.assign(next, { [key]: changes[key] });
  if (changes.tagsAdded || changes.tagsRemoved) next.tags = changedTags(doc, changes);
  if (changes.fields) next.meta = { ...documentMeta(changedExtras(doc, changes, defs)), archivePlaces: doc.meta.archivePlaces };
  return next;
}

/** The update that writes the changes on top of `fresh`, the document as the server holds it now. */
export function changesPatch(fresh: DmsDocument, changes: DocumentChanges, defs: Defs): DocumentPatch {
  const patch: DocumentPatch = {};
  for (const key of SCALARS) if (key in changes) Object.assign(patch, { [key]: changes[key] });
  // The server takes the type with its tags: the old type may have joined them.
  if (changes.tagsAdded || changes.tagsRemoved || "type" in changes) patch.tags = changedTags(fresh, changes);
  if (changes.fields) patch.meta = documentMeta(changedExtras(fresh, changes, defs));
  return patch;
}

const same = (a: unknown, b: unknown) => (a ?? "") === (b ?? "") || JSON.stringify(a) === JSON.stringify(b);

/**
 * What someone else changed between `shown` (the copy the view showed) and `fresh` (the server's
 * copy now); a difference that only this view's own changes explain is not counted: `changes`, or
 * the changes of an `earlier` try whose answer was lost (it may have stored them, even late).
 */
export function changedSince(shown: DmsDocument, fresh: DmsDocument, changes: DocumentChanges, defs: Defs, earlier: readonly DocumentChanges[] = []): DocumentAspect[] {
  const tries = [changes, ...earlier];
  const aspects: DocumentAspect[] = [];
  const scalar = (key: (typeof SCALARS)[number], aspect: DocumentAspect) => {
    if (same(shown[key], fresh[key])) return;
    if (tries.some((own) => key in own && same(own[key], fresh[key]))) return;
    aspects.push(aspect);
  };
  scalar("title", "title");
  scalar("type", "type");
  scalar("client", "client");
  scalar("storagePlaceId", "storagePlace");
  const own = (tag: string) => tries.some((mine) => ((mine.tagsAdded ?? []).includes(tag) && fresh.tags.includes(tag)) || ((mine.tagsRemoved ?? []).includes(tag) && !fresh.tags.includes(tag)));
  if ([...without(shown.tags, fresh.tags), ...without(fresh.tags, shown.tags)].some((tag) => !own(tag))) aspects.push("tags");
  // The list form carries no custom fields: there is nothing shown of them to compare.
  if (!shown.meta.extras) return aspects;
  const before = keyedExtras(shown.meta.extras, defs);
  const now = keyedExtras(fresh.meta.extras ?? {}, defs);
  for (const key of new Set([...Object.keys(before), ...Object.keys(now)])) {
    if (same(before[key], now[key])) continue;
    if (tries.some((mine) => mine.fields && key in mine.fields && same(mine.fields[key], now[key]))) continue;
    aspects.push({ field: key });
  }
  return aspects;
}
