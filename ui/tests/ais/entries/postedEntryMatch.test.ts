// @vitest-environment node
import { findPostedEntry } from "../../../src/modules/ais/entries/postedEntryMatch";
import { CLOCK_SKEW_MS } from "../../../src/kit/storedSince";
import type { Entry, EntryPayload } from "../../../src/modules/ais/entries/types";

const SINCE = Date.parse("2026-03-15T10:00:00Z");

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
  it.each<[string, Entry, boolean]>([
    ["the same entry, its lines in another order", stored(), true],
    ["amounts sent back as decimal texts", stored({ lines: [{ id: "1", account_num: "626", debit: "250.00" as unknown as number, credit: 0, tier_id: null }, { id: "2", account_num: "512", debit: 0, credit: "250" as unknown as number, tier_id: null }] }), true],
    ["a label with spaces around it", stored({ label: " Timbres fiscaux " }), true],
    ["a server that says no time", stored({ created_at: undefined }), true],
    ["stored just before the try by the server's slower clock", stored({ created_at: new Date(SINCE - CLOCK_SKEW_MS + 1000).toISOString() }), true],
    ["stored long before the first try", stored({ created_at: "2026-03-15T08:00:00Z" }), false],
    ["another date", stored({ date: "2026-03-16" }), false],
    ["another label", stored({ label: "Timbres fiscaux (2)" }), false],
    ["another amount", stored({ lines: [{ id: "1", account_num: "626", debit: 250.01, credit: 0, tier_id: null }, { id: "2", account_num: "512", debit: 0, credit: 250.01, tier_id: null }] }), false],
    ["another account", stored({ lines: [{ id: "1", account_num: "627", debit: 250, credit: 0, tier_id: null }, { id: "2", account_num: "512", debit: 0, credit: 250, tier_id: null }] }), false],
    ["a line more", stored({ lines: [...stored().lines, { id: "3", account_num: "512", debit: 0, credit: 0, tier_id: null }] }), false],
    ["another third party", stored({ lines: [{ id: "1", account_num: "626", debit: 250, credit: 0, tier_id: "t9" }, { id: "2", account_num: "512", debit: 0, credit: 250, tier_id: null }] }), false],
  ])("%s → %s", (_case, entry, found) => {
    expect(findPostedEntry([entry], payload, SINCE)).toBe(found ? entry : null);
  });

  it("picks the matching entry among the day's others", () => {
    const other = stored({ id: "e0", label: "Timbres" });
    const match = stored({ id: "e2" });
    expect(findPostedEntry([other, match], payload, SINCE)).toBe(match);
  });
});
