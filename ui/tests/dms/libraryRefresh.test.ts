import { documentsAtom, documentsListingAtom, libraryFiltersAtom, loadDocsAtom, resetDmsStateAtom } from "../../src/modules/dms/state";
import { appStore } from "../../src/shell/state/jotai";
import { startFakeServer, Status, type FakeServer } from "./fakeServer";

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
});
afterEach(() => {
  server.restore();
  vi.restoreAllMocks();
});

const row = (id: string) => ({ id, title: `Pièce ${id}.txt`, created_at: "2026-12-03T10:00:00Z" });
const shownIds = () => appStore.get(documentsAtom).map((doc) => doc.id);

describe("the library read again when it is shown again", () => {
  it.each([
    ["takes the server's rows: a deleted one goes, a new one comes", () => [row("3"), row("1")], ["3", "1"], "loaded"],
    ["keeps the rows shown, marked stale, when the read fails", () => new Status(500), ["1", "2"], "stale"],
  ])("%s, never showing the list as loading meanwhile", async (_case, answer, ids, status) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    let reads = 0;
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    server.on("GET", "/documents", async () => {
      reads += 1;
      if (reads === 1) return [row("1"), row("2")];
      await held;
      return answer();
    });
    await appStore.set(loadDocsAtom);
    const again = appStore.set(loadDocsAtom, { keepShown: true });
    await vi.waitFor(() => expect(reads).toBe(2));
    expect(appStore.get(documentsListingAtom).status).toBe("loaded");
    expect(shownIds()).toEqual(["1", "2"]);
    release();
    await again;
    expect(shownIds()).toEqual(ids);
    expect(appStore.get(documentsListingAtom).status).toBe(status);
  });

  it("for other filters than those shown, is a first read like any other", async () => {
    server.on("GET", "/documents", [row("1")]);
    await appStore.set(loadDocsAtom);
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, search: "bail" }));
    const again = appStore.set(loadDocsAtom, { keepShown: true });
    expect(appStore.get(documentsListingAtom).status).toBe("loading");
    await again;
  });
});
