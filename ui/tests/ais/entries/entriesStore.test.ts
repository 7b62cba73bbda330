import { createStore } from "jotai";
import { currentCompanyIdAtom } from "../../../src/shell/session";
import {
  createEntryAtom,
  deleteEntryAtom,
  entryListAtoms,
  entryListView,
  loadEntriesAtom,
  resetEntriesStateAtom,
} from "../../../src/modules/ais/entries/entries.store";
import { lookForPostedEntry } from "../../../src/modules/ais/entries/postEntryOnce";
import type { Entry, PagedEntries } from "../../../src/modules/ais/entries/types";
import { calls, lastCall } from "../books/fakeApi";

vi.mock("../../../src/shell/api", async (importOriginal) => ({ ...(await importOriginal<object>()), apiFetch: (await import("../books/fakeApi")).fakeApiFetch }));

const entry = (id: string): Entry => ({
  id,
  date: "2026-03-10",
  label: `E${id}`,
  ref_code: null,
  entry_type: "manual",
  created_by: null,
  total_debit: 1,
  total_credit: 1,
  lines: [],
});
const page = (...ids: string[]): PagedEntries => ({ data: ids.map(entry), page: 1, limit: 10, total: ids.length });

let store: ReturnType<typeof createStore>;
const journal = () => store.get(entryListAtoms.journal);

beforeEach(() => {
  calls.length = 0;
  store = createStore();
  store.set(resetEntriesStateAtom);
  store.set(currentCompanyIdAtom, "c1");
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

it("sends the parameters in the order given, encoded", () => {
  void store.set(loadEntriesAtom, { view: "journal", companyId: "c/1", params: { page: 3, limit: 10, search: "a&b é", to: "2026-03-31", from: "2026-03-01" } });
  expect(lastCall().path).toBe("/companies/c%2F1/entries?page=3&limit=10&search=a%26b+%C3%A9&to=2026-03-31&from=2026-03-01");
});

it("starts empty", () => {
  expect(journal().held).toEqual({ data: [], page: 1, limit: 20, total: 0 });
});

describe("the newest request wins", () => {
  it("an older answer arriving last is dropped, and loading follows the newest", async () => {
    const older = store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1, search: "a" } });
    const newer = store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1, search: "ab" } });
    const [first, second] = calls;
    await second!.resolve(page("2"));
    expect(journal().held.data.map((e) => e.id)).toEqual(["2"]);
    expect(journal().loading).toBe(false);
    await first!.resolve(page("1"));
    await Promise.all([older, newer]);
    expect(journal().held.data.map((e) => e.id)).toEqual(["2"]);
  });

  it("an older request's answer does not clear the loading flag of a newer one", async () => {
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 2 } });
    await calls[0]!.resolve(page("1"));
    expect(journal().loading).toBe(true);
    expect(journal().held.total).toBe(0);
  });

  it("an answer for a company left meanwhile, or from before a reset, is dropped", async () => {
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    store.set(currentCompanyIdAtom, "c2");
    store.set(resetEntriesStateAtom);
    await lastCall().resolve(page("9"));
    expect(journal().held.data).toEqual([]);
    expect(journal().loading).toBe(false);
  });

  it("a failed load keeps the previous page and is logged", async () => {
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    await lastCall().resolve(page("1"));
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 2 } });
    await lastCall().reject(new Error("HTTP 500"));
    expect(journal().held.data.map((e) => e.id)).toEqual(["1"]);
    expect(journal().loading).toBe(false);
    expect(console.error).toHaveBeenCalled();
  });
});

it("keeps at most the rows asked for when the server sends more", async () => {
  void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1, limit: 2 } });
  await lastCall().resolve(page("1", "2", "3", "4", "5"));
  expect(journal().held.data.map((e) => e.id)).toEqual(["1", "2"]);
});

describe("creating an entry", () => {
  const payload = { date: "2026-03-15", label: "x", entry_source: "manual" as const, lines: [], dms_refs: [] };
  const reload = { page: 2, limit: 10, search: "timbres", entry_type: "payment" };

  it("posts, then reloads with the page's own parameters", async () => {
    const done = store.set(createEntryAtom, { companyId: "c1", payload, reload });
    expect(lastCall()).toMatchObject({ path: "/companies/c1/entries", init: { method: "POST", body: JSON.stringify(payload) } });
    await lastCall().resolve(entry("20"));
    expect(lastCall().path).toBe("/companies/c1/entries?page=2&limit=10&search=timbres&entry_type=payment");
    await lastCall().resolve(page("20"));
    await expect(done).resolves.toEqual(entry("20"));
    expect(journal().held.data[0]!.id).toBe("20");
  });

  it("succeeds when only the reload fails, keeping the old page", async () => {
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    await lastCall().resolve(page("1"));
    const done = store.set(createEntryAtom, { companyId: "c1", payload, reload });
    await lastCall().resolve(entry("20"));
    await lastCall().reject(new Error("HTTP 502"));
    await expect(done).resolves.toMatchObject({ id: "20" });
    expect(journal().held.data.map((e) => e.id)).toEqual(["1"]);
  });

  it("hands an answer of the wrong shape to the caller as a failure, and reads the list again: the entry may be stored", async () => {
    const done = store.set(createEntryAtom, { companyId: "c1", payload, reload });
    const refused = expect(done).rejects.toThrow("could not be read");
    await lastCall().resolve({ data: "oops" });
    await refused;
    expect(calls.map((call) => call.path)).toEqual(["/companies/c1/entries", "/companies/c1/entries?page=2&limit=10&search=timbres&entry_type=payment"]);
  });

  it.each([
    ["finds the entry the lost post stored", [{ ...entry("20"), label: "x", date: "2026-03-15" }], "20"],
    ["finds nothing when the journal does not hold it", [entry("3")], null],
  ])("after a lost answer, looks for the entry as sent, posting nothing: %s", async (_case, held, found) => {
    const done = lookForPostedEntry("c1", { sent: payload, sinceMs: Date.now(), knownIds: new Set(), userId: null });
    expect(lastCall().path).toBe("/companies/c1/entries?page=1&limit=100&search=x&from=2026-03-15&to=2026-03-15");
    await lastCall().resolve({ data: held, page: 1, limit: 100, total: held.length });
    expect((await done)?.record.id ?? null).toBe(found);
    expect(calls.filter((call) => call.init?.method === "POST")).toEqual([]);
  });

  it("hands a failed create to the caller and sends no reload", async () => {
    const done = store.set(createEntryAtom, { companyId: "c1", payload, reload });
    const refused = expect(done).rejects.toThrow("Permission denied: entries:create");
    await lastCall().reject(new Error("Permission denied: entries:create"));
    await refused;
    expect(calls).toHaveLength(1);
  });
});

it("deleting removes the entry from the page without touching the total", async () => {
  void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
  await lastCall().resolve(page("1", "2"));
  const done = store.set(deleteEntryAtom, { companyId: "c1", id: "1" });
  expect(lastCall()).toMatchObject({ path: "/companies/c1/entries/1", init: { method: "DELETE" } });
  await lastCall().resolve({});
  await done;
  expect(journal().held).toMatchObject({ total: 2, data: [expect.objectContaining({ id: "2" })] });
});

describe("each view holds its own rows", () => {
  const statementsParams = { from: "2026-01-01", to: "2026-12-31", page: 1, limit: 50 };

  it("a view whose load fails shows none of another view's rows, and a view shows only the list it asks for", async () => {
    void store.set(loadEntriesAtom, { view: "statements", companyId: "c1", params: statementsParams });
    await lastCall().resolve(page("1", "2", "3", "4", "5"));
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1, limit: 20 } });
    await lastCall().resolve({ data: [{ ...entry("9"), total_debit: "12,5" }], total: 1 });
    expect(entryListView(journal(), { page: 1, limit: 20 })).toEqual({ view: { status: "failed", error: "The server's answer could not be read" }, shown: null });
    expect(entryListView(store.get(entryListAtoms.statements), statementsParams).shown?.data).toHaveLength(5);
    expect(entryListView(store.get(entryListAtoms.statements), { ...statementsParams, page: 2 })).toEqual({ view: { status: "loading" }, shown: null });
  });

  it("a view's request does not make another view's answer stale", async () => {
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    void store.set(loadEntriesAtom, { view: "statements", companyId: "c1", params: statementsParams });
    await calls[0]!.resolve(page("1"));
    await calls[1]!.resolve(page("2"));
    expect(journal().held.data.map((e) => e.id)).toEqual(["1"]);
    expect(store.get(entryListAtoms.statements).held.data.map((e) => e.id)).toEqual(["2"]);
  });
});

describe("a failed page of the journal", () => {
  it.each<[string, (call: ReturnType<typeof lastCall>) => Promise<void>, string]>([
    ["a list inside a text", (call) => call.resolve({ data: "oops" }), "The server's answer could not be read"],
    ["null", (call) => call.resolve(null), "The server's answer could not be read"],
    ["an entry without its lines", (call) => call.resolve({ data: [{ id: "1", date: "2026-03-10", label: "x" }], total: 1 }), "The server's answer could not be read"],
    ["a refusal", (call) => call.reject(new Error("HTTP 500")), "HTTP 500"],
  ])("%s keeps the page held and says why; the next load clears it", async (_case, answer, error) => {
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    await lastCall().resolve(page("1"));
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    await answer(lastCall());
    expect(journal().held).toEqual(page("1"));
    expect(journal().error).toBe(error);
    expect(journal().loading).toBe(false);
    void store.set(loadEntriesAtom, { view: "journal", companyId: "c1", params: { page: 1 } });
    expect(journal().error).toBeNull();
  });
});
