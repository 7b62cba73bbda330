// Whether an entry the journal holds is the one a post sent, when the post's answer was lost:
// same date, same label and the same lines (account, amounts, third party), stored since the
// first try. A pure rule, so every form that posts an entry looks for it the same way.
import { numberToCents, serverAmountCents } from "../../../kit/money";
import { storedSince } from "../../../kit/storedSince";
import type { Entry, EntryPayload } from "./types";

const lineKey = (account: string, debitCents: number, creditCents: number, tier: string | null | undefined) =>
  `${account}|${debitCents}|${creditCents}|${tier ?? ""}`;

const sortedKeys = (keys: string[]) => [...keys].sort().join("\n");

function sameLines(entry: Entry, payload: EntryPayload): boolean {
  // A server that leaves the third party out of its lines is matched on the rest.
  const withTier = entry.lines.every((line) => line.tier_id !== undefined);
  const stored = entry.lines.map((line) => lineKey(line.account_num, serverAmountCents(line.debit), serverAmountCents(line.credit), withTier ? line.tier_id : null));
  const sent = payload.lines.map((line) => lineKey(line.account_num, numberToCents(line.debit), numberToCents(line.credit), withTier ? line.tier_id : null));
  return sortedKeys(stored) === sortedKeys(sent);
}

export function isPostedEntry(entry: Entry, payload: EntryPayload, sinceMs: number): boolean {
  return entry.date === payload.date && entry.label.trim() === payload.label.trim() && sameLines(entry, payload) && storedSince(entry.created_at, sinceMs);
}

/** The entry among `entries` that the lost post stored, or null. */
export function findPostedEntry(entries: readonly Entry[], payload: EntryPayload, sinceMs: number): Entry | null {
  return entries.find((entry) => isPostedEntry(entry, payload, sinceMs)) ?? null;
}
