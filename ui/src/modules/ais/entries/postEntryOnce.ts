// Posting an entry at most once: after a post whose answer was lost (it may have been stored),
// the next save first looks for it in the journal and, found, does not post again.
import { readAnswer } from "../../../kit/answerShape";
import { entriesApi, isEntry } from "./entriesApi";
import { findPostedEntry } from "./postedEntryMatch";
import type { Entry, EntryPayload } from "./types";

/** A post that may have been stored: when its first try began. */
export interface UnsurePost {
  readonly sinceMs: number;
}

export interface EntrySaved {
  readonly entry: Entry;
  /** The entry was found stored by an earlier try; nothing was posted. */
  readonly found: boolean;
}

// Enough for the day's entries of one label.
const LOOKUP_LIMIT = 100;

export async function lookForPostedEntry(companyId: string, payload: EntryPayload, unsure: UnsurePost): Promise<Entry | null> {
  const page = await entriesApi.list(companyId, { page: 1, limit: LOOKUP_LIMIT, search: payload.label.trim(), from: payload.date, to: payload.date });
  return findPostedEntry(page.data, payload, unsure.sinceMs);
}

export async function postEntryOnce(companyId: string, payload: EntryPayload, unsure: UnsurePost | null): Promise<EntrySaved> {
  if (unsure !== null) {
    const found = await lookForPostedEntry(companyId, payload, unsure);
    if (found) return { entry: found, found: true };
  }
  const entry = readAnswer(await entriesApi.create(companyId, payload), isEntry, "entry");
  return { entry, found: false };
}
