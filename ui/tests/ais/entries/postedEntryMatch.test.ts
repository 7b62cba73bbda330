// @vitest-environment node
import { findPostedEntry, sameEntryPayload } from "../../../src/modules/ais/entries/postedEntryMatch";
import { CLOCK_SKEW_MS, type EarlierTry } from "../../../src/kit/earlierTry";
import type { Entry, EntryPayload } from "../../../src/modules/ais/entries/types";

const SINCE = Date.parse("2026-03-15T10:00:00Z");
const earlier: EarlierTry = { sinceMs: SINCE, knownIds: new Set(["e0"]), userId: "u1" };

const payload: EntryPayload = {
  date: "2026-03-15",
  label: "Timbres fiscaux",
  entry_source: "manual",
  lines: [
    { account_num: "626", debit: 250, credit: 0, tier_id: null, label: null, sort_order: 0 },
    { account_num: "512", debit: 0, credit: 250, tier_id: null, label: null, sort_order: 1 },
  ],
};

const stored = (change: Partial<Entry> = {}): Entry => ({
  id: "e1",
  date: "2026-03-15",
  label: "Timbres fiscaux",
  ref_code: null,
  entry_type: "manual",
  created_by: "u1",
  created_at: "2026-03-15T10:00:01Z",
  total_debit: 250,
  total_credit: 250,
  lines: [
    { id: "e1-1", account_num: "512", debit: 0, credit: 250, tier_id: null },
    { id: "e1-2", account_num: "626", debit: 250, credit: 0, tier_id: null },
  ],
  ...change,
});

describe("finding the entry a lost post stored", () => {
  // "stored": the try's own; "ask": a candidate the user confirms; null: not the try's.
  it.each<[string, Entry, "stored" | "ask" | null]>([
    ["the same entry, its lines in another order", stored(), "stored"],
    ["amounts sent back as decimal texts", stored({ lines: [{ id: "1", account_num: "626", debit: "250.00" as unknown as number, credit: 0, tier_id: null }, { id: "2", account_num: "512", debit: 0, credit: "250" as unknown as number, tier_id: null }] }), "stored"],
    ["a label with spaces around it", stored({ label: " Timbres fiscaux " }), "stored"],
    ["stored just before the try by the server's slower clock", stored({ created_at: new Date(SINCE - CLOCK_SKEW_MS + 1000).toISOString() }), "stored"],
    ["a server that says no time", stored({ created_at: undefined }), "ask"],
    ["a time that cannot be read", stored({ created_at: "yesterday" }), "ask"],
    ["no time and another user's", stored({ created_at: undefined, created_by: "u2" }), null],
    ["a server that does not say who", stored({ created_by: null }), "stored"],
    ["another user's, stored since the try", stored({ created_by: "u2" }), null],
    ["one the page knew before the first try", stored({ id: "e0" }), null],
    ["one the page knew, with no time", stored({ id: "e0", created_at: undefined }), null],
    ["stored long before the first try", stored({ created_at: "2026-03-15T08:00:00Z" }), null],
    ["another date", stored({ date: "2026-03-16" }), null],
    ["another label", stored({ label: "Timbres fiscaux (2)" }), null],
    ["another amount", stored({ lines: [{ id: "1", account_num: "626", debit: 250.01, credit: 0, tier_id: null }, { id: "2", account_num: "512", debit: 0, credit: 250.01, tier_id: null }] }), null],
    ["another account", stored({ lines: [{ id: "1", account_num: "627", debit: 250, credit: 0, tier_id: null }, { id: "2", account_num: "512", debit: 0, credit: 250, tier_id: null }] }), null],
    ["a line more", stored({ lines: [...stored().lines, { id: "3", account_num: "512", debit: 0, credit: 0, tier_id: null }] }), null],
    ["another third party", stored({ lines: [{ id: "1", account_num: "626", debit: 250, credit: 0, tier_id: "t9" }, { id: "2", account_num: "512", debit: 0, credit: 250, tier_id: null }] }), null],
  ])("%s → %s", (_case, entry, found) => {
    const seen = findPostedEntry([entry], payload, earlier);
    expect(seen === null ? null : seen.sure ? "stored" : "ask").toBe(found);
    if (seen) expect(seen.record).toBe(entry);
  });

  it("picks the matching entry among the day's others, a sure one before a candidate", () => {
    const other = stored({ id: "e3", label: "Timbres" });
    const candidate = stored({ id: "e4", created_at: undefined });
    const match = stored({ id: "e2" });
    expect(findPostedEntry([other, candidate, match], payload, earlier)).toEqual({ record: match, sure: true });
  });

  it("two identical cash sales, the second's answer lost: the first, known to the page, is not taken for it", () => {
    const first = stored({ id: "e0" });
    expect(findPostedEntry([first], payload, earlier)).toBeNull();
  });
});

describe("whether the entry was changed since the lost try", () => {
  const line = payload.lines[0]!;
  it.each<[string, EntryPayload, boolean]>([
    ["the same entry", { ...payload, lines: payload.lines.map((l) => ({ ...l })) }, true],
    ["the label typed with spaces", { ...payload, label: ` ${payload.label} ` }, true],
    ["another amount", { ...payload, lines: [{ ...line, debit: 275 }, payload.lines[1]!] }, false],
    ["another date", { ...payload, date: "2026-03-16" }, false],
    ["another line label", { ...payload, lines: [{ ...line, label: "timbres" }, payload.lines[1]!] }, false],
    ["a document attached", { ...payload, dms_ref_id: "d1" }, false],
  ])("%s → unchanged %s", (_case, next, same) => {
    expect(sameEntryPayload(payload, next)).toBe(same);
  });
});
