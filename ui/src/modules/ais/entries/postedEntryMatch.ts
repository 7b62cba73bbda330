// Whether an entry the journal holds is the one a post sent, when the post's answer was lost:
// same date, same label and the same lines (account, amounts, third party), and the kit's rule of
// an earlier try (the user's own, not known before, stored since). A pure rule, so every form that
// posts an entry looks for it the same way.
import { findEarlierTry, type EarlierTry, type FoundTry } from "../../../kit/earlierTry";
import { numberToCents, serverAmountCents } from "../../../kit/money";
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

export function isSentEntry(entry: Entry, sent: EntryPayload): boolean {
  return entry.date === sent.date && entry.label.trim() === sent.label.trim() && sameLines(entry, sent);
}

/** The entry among `entries` that the lost post stored (or may have), or null. */
export function findPostedEntry(entries: readonly Entry[], sent: EntryPayload, earlier: EarlierTry): FoundTry<Entry> | null {
  return findEarlierTry(entries, (entry) => isSentEntry(entry, sent), (entry) => ({ id: entry.id, by: entry.created_by, at: entry.created_at }), earlier);
}

const lineText = (line: EntryPayload["lines"][number]) =>
  [line.account_num, numberToCents(line.debit), numberToCents(line.credit), line.tier_id ?? "", (line.label ?? "").trim()].join("|");

/** Whether two saves would store the same entry: after a lost answer, unchanged means nothing to ask. */
export function sameEntryPayload(a: EntryPayload, b: EntryPayload): boolean {
  const text = (p: EntryPayload) =>
    JSON.stringify([p.date, p.label.trim(), p.entry_source, p.ref_code ?? null, p.entry_type ?? null, p.dms_ref_id ?? null, (p.dms_refs ?? []).map((ref) => ref.id), p.lines.map(lineText)]);
  return text(a) === text(b);
}
