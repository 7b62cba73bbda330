// Posting an entry at most once: after a post whose answer was lost (it may have been stored),
// the next save first looks in the journal for that post as it was sent.
import type { EarlierTry, FoundTry } from "../../../kit/earlierTry";
import { readAnswer } from "../../../kit/answerShape";
import { entriesApi, isEntry } from "./entriesApi";
import { findPostedEntry } from "./postedEntryMatch";
import type { Entry, EntryPayload } from "./types";

/** A post that may have been stored: what it sent, with the kit's marks of an earlier try. */
export interface UnsurePost extends EarlierTry {
  readonly sent: EntryPayload;
}

// Enough for the day's entries of one label.
const LOOKUP_LIMIT = 100;

/** The journal's entry that the unsure post stored (or may have), or null. */
export async function lookForPostedEntry(companyId: string, unsure: UnsurePost): Promise<FoundTry<Entry> | null> {
  const { sent } = unsure;
  const page = await entriesApi.list(companyId, { page: 1, limit: LOOKUP_LIMIT, search: sent.label.trim(), from: sent.date, to: sent.date });
  return findPostedEntry(page.data, sent, unsure);
}

export async function postEntry(companyId: string, payload: EntryPayload): Promise<Entry> {
  return readAnswer(await entriesApi.create(companyId, payload), isEntry, "entry");
}
