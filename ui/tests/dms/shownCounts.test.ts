import { mapClient, mapDocumentCounts, mapTag } from "../../src/modules/dms/api/mappers";
import { libraryRows } from "../../src/modules/dms/lib/libraryRows";
import { countText, groupCount } from "../../src/modules/dms/lib/shownCounts";
import type { DmsDocument, GroupBy, ListCounts } from "../../src/modules/dms/state/types";

const figures: ListCounts = {
  query: "shown",
  counts: { total: 282, groups: { day: { "2026-12-03": 40 }, month: { "2026-12": 282, "2026-11": 0 }, year: { "2026": 300 } } },
};

describe("the count a group header shows", () => {
  it.each<[string, ListCounts | null, string | null, GroupBy, string, number | null]>([
    ["the server's month figure", figures, "shown", "month", "2026-12", 282],
    ["the server's day figure", figures, "shown", "day", "2026-12-03", 40],
    ["the server's year figure", figures, "shown", "year", "2026", 300],
    ["a month the server counts none in", figures, "shown", "month", "2026-11", 0],
    ["no figures read", null, "shown", "month", "2026-12", null],
    ["figures of other filters", figures, "older", "month", "2026-12", null],
    ["no list shown yet", figures, null, "month", "2026-12", null],
    ["a key the server did not send", figures, "shown", "month", "2026-10", null],
    ["a key that names an object member", figures, "shown", "month", "constructor", null],
  ])("%s", (_case, given, shownQuery, groupBy, key, expected) => {
    expect(groupCount(given, shownQuery, groupBy, key)).toBe(expected);
  });

  it.each([
    [null, "—"],
    [undefined, "—"],
    [0, "0"],
    [282, "282"],
  ])("writes %j as %j", (count, text) => expect(countText(count)).toBe(text));

  it("heads a group with the figure given for it, not with its loaded rows", () => {
    const docs = [{ id: "1" }, { id: "2" }] as DmsDocument[];
    const rows = libraryRows([{ key: "2026-12", docs }], "month", "list", 1, new Set(), (key) => (key === "2026-12" ? 282 : null));
    expect(rows[0]).toMatchObject({ kind: "group", count: 282 });
    expect(libraryRows([{ key: "2026-11", docs }], "month", "list", 1, new Set(), () => null)[0]).toMatchObject({ count: null });
  });
});

describe("the server's counts as read", () => {
  it.each([
    [{ total: 123, by_day: { "2026-12-03": 3 }, by_month: { "2026-12": 110, "2026-11": "12" }, by_year: { "2026": 123 } }, { total: 123, groups: { day: { "2026-12-03": 3 }, month: { "2026-12": 110 }, year: { "2026": 123 } } }],
    [{ total: -1, by_month: [] }, { total: null, groups: { day: {}, month: {}, year: {} } }],
    [[1, 2], { total: null, groups: { day: {}, month: {}, year: {} } }],
    [null, { total: null, groups: { day: {}, month: {}, year: {} } }],
  ])("reads %j, leaving out what is not a count", (answer, expected) => expect(mapDocumentCounts(answer)).toEqual(expected));

  it.each([
    [{ document_count: 2 }, 2],
    [{ document_count: 0 }, 0],
    [{ document_count: 1.5 }, undefined],
    [{ document_count: "2" }, undefined],
    [{}, undefined],
  ])("takes a correspondent's and a tag's count from %j", (row, count) => {
    expect(mapClient({ id: "1", name: "X", ...row }).documentCount).toBe(count);
    expect(mapTag({ id: "1", name: "tva", color: null, ...row }).documentCount).toBe(count);
  });
});
