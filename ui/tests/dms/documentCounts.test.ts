import { deleteDocumentAtom, documentCountsAtom, documentsAtom, libraryFiltersAtom, loadDocsAtom, resetDmsStateAtom } from "../../src/modules/dms/state";
import { listQueryKey } from "../../src/modules/dms/lib/libraryQuery";
import { appStore } from "../../src/shell/state/jotai";
import { startFakeServer, Status, type FakeServer, type Recorded } from "./fakeServer";

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
});
afterEach(() => server.restore());

const rows = (count: number) => Array.from({ length: count }, (_, i) => ({ id: String(i + 1), title: `Pièce ${i + 1}.txt`, created_at: "2026-12-03T10:00:00Z" }));
const counted = (total: number) => ({ total, by_day: { "2026-12-03": total }, by_month: { "2026-12": total }, by_year: { "2026": total } });
const countReads = () => server.requests.filter((r) => r.path.startsWith("/documents/counts")).map((r) => r.path);

describe("the library's figures", () => {
  it("are read for the list's filters beside its first page, whatever page size the list has", async () => {
    server.on("GET", "/tags", [{ id: "7", name: "tva", color: null }]);
    server.on("GET", "/documents", rows(100));
    server.on("GET", "/documents/counts", counted(282));
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, search: " fa ", clientId: "3", tags: ["tva"], types: ["PDF"] }));
    await appStore.set(loadDocsAtom);
    await vi.waitFor(() => expect(appStore.get(documentCountsAtom)).not.toBeNull());
    expect(countReads()).toEqual(["/documents/counts?range=all&search=fa&client_id=3&tag_id=7&ext=pdf"]);
    expect(appStore.get(documentsAtom)).toHaveLength(100);
    expect(appStore.get(documentCountsAtom)).toEqual({
      query: listQueryKey(appStore.get(libraryFiltersAtom)),
      counts: { total: 282, groups: { day: { "2026-12-03": 282 }, month: { "2026-12": 282 }, year: { "2026": 282 } } },
    });
  });

  it("are read again after a deletion, and a failed read leaves them unknown", async () => {
    let total = 123;
    server.on("GET", "/documents", rows(3));
    server.on("GET", "/documents/counts", () => (total === 0 ? new Status(500) : counted(total)));
    server.on("DELETE", "/documents/2", () => {
      total -= 1;
      return undefined;
    });
    await appStore.set(loadDocsAtom);
    await vi.waitFor(() => expect(appStore.get(documentCountsAtom)?.counts.total).toBe(123));
    await appStore.set(deleteDocumentAtom, "2");
    await vi.waitFor(() => expect(appStore.get(documentCountsAtom)?.counts.total).toBe(122));

    vi.spyOn(console, "error").mockImplementation(() => undefined);
    total = 0;
    await appStore.set(loadDocsAtom);
    await vi.waitFor(() => expect(appStore.get(documentCountsAtom)).toBeNull());
    vi.restoreAllMocks();
  });

  it("keep the newest read: figures asked for older filters are stopped", async () => {
    const answers: ((answer: unknown) => void)[] = [];
    server.on("GET", "/documents", rows(1));
    server.on("GET", "/documents/counts", (request: Recorded) => new Promise((resolve) => answers.push(() => resolve(counted(request.path.includes("contrat") ? 5 : 123)))));
    const first = appStore.set(loadDocsAtom);
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, search: "contrat" }));
    const second = appStore.set(loadDocsAtom);
    await vi.waitFor(() => expect(answers.length).toBeGreaterThan(0));
    for (const answer of answers) answer(undefined);
    await Promise.all([first, second]);
    await vi.waitFor(() => expect(appStore.get(documentCountsAtom)).not.toBeNull());
    expect(appStore.get(documentCountsAtom)).toMatchObject({ query: listQueryKey(appStore.get(libraryFiltersAtom)), counts: { total: 5 } });
  });

  it("of a tag the server does not know are none, without asking", async () => {
    server.on("GET", "/tags", []);
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, tags: ["inconnu"] }));
    await appStore.set(loadDocsAtom);
    await vi.waitFor(() => expect(appStore.get(documentCountsAtom)?.counts.total).toBe(0));
    expect(countReads()).toEqual([]);
  });
});
