import { createStore, type Atom, type WritableAtom } from "jotai";
import { dmsApi, tagCache } from "../../src/modules/dms/api";
import {
  clientsAtom,
  ensureClientsAtom,
  ensureDocsAtom,
  loadClientsAtom,
  loadDocsAtom,
  documentsAtom,
  documentsListingAtom,
  libraryFiltersAtom,
  loadMoreDocsAtom,
  loadSharedDocumentsAtom,
  loadTagObjectsAtom,
  sharedDocumentsAtom,
  tagObjectsAtom,
  readDmsSettings,
  resetDmsStateAtom,
  saveStorageSpacesAtom,
  serverPlaceId,
  storageSpacesAtom,
  updateDmsSettings,
  validateUploadFile,
  dmsSettingsAtom,
  type StorageSpace,
} from "../../src/modules/dms/state";
import { shownPage } from "../../src/kit/pageReads";
import { currentCompanyIdAtom } from "../../src/shell/session";
import { appStore } from "../../src/shell/state/jotai";
import { startFakeServer, Status, type FakeServer, type Recorded } from "./fakeServer";

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
});
afterEach(() => server.restore());

describe("upload settings", () => {
  it.each([
    [null, { allowedExts: [], maxSizeMb: 100 }],
    ["{not json", { allowedExts: [], maxSizeMb: 100 }],
    ['{"allowedExts":"pdf","maxSizeMb":"5"}', { allowedExts: [], maxSizeMb: 100 }],
    ['{"allowedExts":["PDF",3],"maxSizeMb":0}', { allowedExts: ["pdf", "3"], maxSizeMb: 0 }],
  ])("reads %j as %j", (stored, settings) => {
    expect(readDmsSettings({ getItem: () => stored })).toEqual(settings);
  });

  it("cleans the extensions it stores and checks files against them", () => {
    updateDmsSettings({ allowedExts: [".PDF", "pdf", ""], maxSizeMb: 1 });
    expect(JSON.parse(localStorage.getItem("dms_settings_v1")!)).toEqual({ allowedExts: ["pdf"], maxSizeMb: 1 });
    expect(validateUploadFile({ name: "a.pdf", size: 1_048_577 })).toBe("File too large (max 1 MB)");
    expect(validateUploadFile({ name: "notes.TXT", size: 10 })).toBe('File type ".txt" is not allowed by DMS settings');
    expect(validateUploadFile({ name: "Makefile", size: 10 })).toBe('File type ".makefile" is not allowed by DMS settings');
    updateDmsSettings({ allowedExts: [], maxSizeMb: 0 });
    expect(validateUploadFile({ name: "huge.iso", size: 10 ** 12 })).toBeNull();
    expect(appStore.get(dmsSettingsAtom).maxSizeMb).toBe(0);
  });
});

describe("requests", () => {
  it.each([
    [{}, "/documents?range=all"],
    [{ limit: 100 }, "/documents?range=all&limit=100"],
    [{ page: 3 }, "/documents?range=all"],
    [{ page: 3, limit: 20, search: "fa 1", type: "invoice", clientId: "c/1" }, "/documents?range=all&search=fa+1&doc_type=invoice&client_id=c%2F1&limit=20&offset=40"],
  ])("listDocuments(%j) asks %s", async (params, path) => {
    server.on("GET", "/documents", []);
    await dmsApi.listDocuments(params);
    expect(server.requests.map((r) => r.path)).toEqual([path]);
  });

  it("fails before sending anything without a company", async () => {
    server.restore();
    server = startFakeServer();
    appStore.set((await import("../../src/shell/session/sessionAtoms")).currentCompanyIdAtom, null);
    await expect(dmsApi.listUsers()).rejects.toThrow("No company selected");
    expect(server.requests).toEqual([]);
  });

  it.each([
    ["members", "/companies/1/members", () => dmsApi.listUsers()],
    ["roles", "/companies/1/roles", () => dmsApi.listRoles()],
  ])("a failed %s read is told to the caller, never replaced by sample rows", async (what, path, read) => {
    server.on("GET", path, new Status(403, { error: `Permission denied: ${what}:read` }));
    await expect(read()).rejects.toThrow(`Permission denied: ${what}:read`);
  });

  it.each([
    [{ client: "" }, { client_id: null }],
    [{ tags: [] }, { tag_ids: [] }],
    [{ title: "Nouveau titre", type: "contract" }, { title: "Nouveau titre", doc_type: "contract" }],
    [
      { meta: { ref: "R", currency: "", amount: "12", vat: "—", archivePlaces: [], extras: { date: "2024-01-02", ref: "OLD" } } },
      { custom_fields: { ref: "OLD", date: "2024-01-02" } },
    ],
    [
      { meta: { ref: "R", currency: "DZD", amount: "12", vat: "—", archivePlaces: [] } },
      { custom_fields: { ref: "R", currency: "DZD", amount: "12", vat: "" } },
    ],
    [{ thumbs: { blur: "data:image/png;base64,AA" } }, { thumb_b64: "data:image/png;base64,AA" }],
  ])("an update with %j sends %j and reads the document again", async (patch, body) => {
    server.on("PATCH", "/documents/7", {});
    server.on("GET", "/documents/7/full", { id: "7", title: "t" });
    server.on("GET", "/documents/7/preview-info", new Status(500));
    const doc = await dmsApi.updateDocument("7", patch);
    expect(server.requests[0]).toMatchObject({ method: "PATCH", body });
    expect(doc.id).toBe("7");
  });

  it("sends the document's own custom values only: no empty key for a field it does not hold", async () => {
    server.on("PATCH", "/documents/7", {});
    server.on("GET", "/documents/7/full", { id: "7", title: "t" });
    server.on("GET", "/documents/7/preview-info", new Status(500));
    await dmsApi.updateDocument("7", { meta: { ref: "R", currency: "", amount: "", vat: "—", archivePlaces: [], extras: { ref: "R", contract_number: "C-1" } } });
    expect((server.requests[0] as unknown as { body: { custom_fields: unknown } }).body.custom_fields).toEqual({ ref: "R", contract_number: "C-1" });
  });
});

describe("tag resolution", () => {
  it("creates a name not in the cache once, keeps case apart and follows a company switch", async () => {
    server.on("GET", "/tags", [{ id: "1", name: "Urgent", color: null }]);
    let next = 10;
    server.on("POST", "/tags", (request: Recorded) => ({ id: String(next++), ...(request.body as object) }));
    server.on("PATCH", "/documents/7", {});
    server.on("GET", "/documents/7/full", { id: "7" });
    server.on("GET", "/documents/7/preview-info", {});
    const sent = (i: number) => (server.requests.filter((r) => r.method === "PATCH")[i]!.body as { tag_ids: string[] }).tag_ids;
    await Promise.all([dmsApi.updateDocument("7", { tags: ["urgent", "Urgent", "urgent"] }), dmsApi.updateDocument("7", { tags: ["urgent"] })]);
    expect(server.requests.filter((r) => r.method === "POST").map((r) => r.body)).toEqual([{ name: "urgent", color: "#6ea8fe" }]);
    expect([sent(0), sent(1)]).toEqual([["10", "1", "10"], ["10"]]);

    appStore.set(resetDmsStateAtom);
    expect(tagCache).toEqual([]);
    await dmsApi.updateDocument("7", { tags: ["Urgent"] });
    expect(server.requests.filter((r) => r.path === "/tags" && r.method === "GET")).toHaveLength(2);
  });
});

describe("shared lists", () => {
  it("reads an empty list once per company, again after a failure or a company switch", async () => {
    const store = createStore();
    const reads = () => server.requests.filter((r) => r.method === "GET" && r.path === "/clients").length;
    server.on("GET", "/clients", []);
    await store.set(ensureClientsAtom);
    await store.set(ensureClientsAtom);
    expect(reads()).toBe(1);

    store.set(resetDmsStateAtom);
    server.on("GET", "/clients", new Status(500, { error: "boom" }));
    await expect(store.set(ensureClientsAtom)).rejects.toThrow();
    server.on("GET", "/clients", [{ id: "1", name: "Atlas" }]);
    await store.set(ensureClientsAtom);
    await store.set(ensureClientsAtom);
    expect(reads()).toBe(3);
    expect(store.get(clientsAtom)).toHaveLength(1);
  });
});

describe("company switch", () => {
  it("drops a load that answers after the reset", async () => {
    let answer!: (rows: unknown) => void;
    server.on("GET", "/clients", () => new Promise((resolve) => (answer = resolve)));
    const store = createStore();
    const loading = store.set(loadClientsAtom);
    await vi.waitFor(() => expect(answer).toBeTypeOf("function"));
    store.set(resetDmsStateAtom);
    answer([{ id: "1", name: "Old company's client" }]);
    await loading;
    expect(store.get(clientsAtom)).toEqual([]);
  });

  it("keeps the list and logs when the documents load fails", async () => {
    server.on("GET", "/documents", new Status(500, { error: "boom" }));
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    appStore.set(documentsAtom, [{ id: "kept" } as never]);
    await appStore.set(loadDocsAtom);
    expect(appStore.get(documentsAtom)).toEqual([{ id: "kept" }]);
    expect(log).toHaveBeenCalledWith("loadDocs:", expect.objectContaining({ message: "boom" }));
    log.mockRestore();
  });
});

describe("newest read wins", () => {
  type Loader = WritableAtom<unknown, [], Promise<void>>;
  type Rows = Atom<readonly { id: string }[]>;
  const held = (path: string) => {
    const answers: ((rows: unknown) => void)[] = [];
    server.on("GET", path, () => new Promise((resolve) => answers.push(resolve)));
    return answers;
  };

  it.each<[string, Loader, string, Rows]>([
    ["tags", loadTagObjectsAtom, "/tags", tagObjectsAtom],
    ["shared documents", loadSharedDocumentsAtom, "/shared", sharedDocumentsAtom],
    ["clients", loadClientsAtom, "/clients", clientsAtom],
  ])("%s: a newer read stops the older one, whose answer is never shown", async (_name, load, path, cell) => {
    const answers = held(path);
    const store = createStore();
    const older = store.set(load);
    const newer = store.set(load);
    // Settled with no answer given: it was stopped.
    await older;
    await vi.waitFor(() => expect(answers.length).toBeGreaterThan(0));
    for (const answer of answers) answer([{ id: "new", name: "new", title: "Nouvelle pièce" }]);
    await newer;
    expect(store.get(cell).map((row) => row.id)).toEqual(["new"]);
  });

  it.each<[string, string, Loader, Rows]>([
    ["the list of clients", "/clients", ensureClientsAtom, clientsAtom],
    ["the library's first page", "/documents", ensureDocsAtom, documentsAtom],
  ])("%s, stopped when its page is left, is read anew by the next page that wants it", async (_name, path, ensure, cell) => {
    const answers = held(path);
    const leave = shownPage.enter();
    const stopped = appStore.set(ensure);
    await vi.waitFor(() => expect(answers).toHaveLength(1));
    leave();
    // The next page asks at once, before the stopped read has settled.
    const next = appStore.set(ensure);
    await stopped;
    await vi.waitFor(() => expect(answers).toHaveLength(2));
    answers[1]!([{ id: "9", name: "Client neuf", title: "Pièce neuve" }]);
    await next;
    expect(appStore.get(cell).map((row) => row.id)).toEqual(["9"]);
  });

  it("fills the tag cache from the newest read only, and not from a read for the company left", async () => {
    const answers = held("/tags");
    const older = dmsApi.listTagObjects();
    const newer = dmsApi.listTagObjects();
    await vi.waitFor(() => expect(answers).toHaveLength(2));
    answers[1]!([{ id: "2", name: "tva", color: null }]);
    await newer;
    answers[0]!([{ id: "1", name: "ancien", color: null }]);
    await older;
    expect(tagCache.map((tag) => tag.id)).toEqual(["2"]);

    const late = dmsApi.listTagObjects();
    await vi.waitFor(() => expect(answers).toHaveLength(3));
    appStore.set(currentCompanyIdAtom, "2");
    appStore.set(resetDmsStateAtom);
    answers[2]!([{ id: "9", name: "autre société", color: null }]);
    await late;
    expect(tagCache).toEqual([]);
  });
});

describe("library list", () => {
  const rows = (from: number, count: number) => Array.from({ length: count }, (_, i) => ({ id: String(from + i), title: `Pièce ${from + i}.txt` }));

  it("asks the server with the filters and reads further pages from the count shown until a page is short", async () => {
    server.on("GET", "/tags", [{ id: "7", name: "tva", color: null }]);
    server.on("GET", "/documents", (request: Recorded) => (request.path.includes("offset=0") ? rows(1, 100) : rows(101, 5)));
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, search: " fa ", clientId: "3", tags: ["tva"], types: ["PDF"] }));
    await appStore.set(loadDocsAtom);
    appStore.set(documentsAtom, (list) => list.slice(1));
    await appStore.set(loadMoreDocsAtom);
    await appStore.set(loadMoreDocsAtom);
    expect(server.requests.filter((r) => r.path.startsWith("/documents?")).map((r) => r.path)).toEqual([
      "/documents?range=all&search=fa&client_id=3&tag_id=7&ext=pdf&limit=100&offset=0",
      "/documents?range=all&search=fa&client_id=3&tag_id=7&ext=pdf&limit=100&offset=99",
    ]);
    expect(appStore.get(documentsAtom)).toHaveLength(104);
    expect(appStore.get(documentsListingAtom)).toMatchObject({ status: "loaded", hasMore: false, more: "idle" });
  });

  it("keeps a failure with its message instead of an empty list, and a tag the server lacks finds nothing", async () => {
    server.on("GET", "/documents", new Status(401, { error: "Session expired" }));
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    await appStore.set(loadDocsAtom);
    expect(appStore.get(documentsListingAtom)).toMatchObject({ status: "failed", error: "Session expired" });

    server.on("GET", "/tags", []);
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, tags: ["inconnu"] }));
    await appStore.set(loadDocsAtom);
    expect(appStore.get(documentsListingAtom)).toMatchObject({ status: "loaded", hasMore: false });
    expect(server.requests.filter((r) => r.path.startsWith("/documents?"))).toHaveLength(1);
    vi.restoreAllMocks();
  });

  it("stops the first page asked for older filters once newer ones are asked for", async () => {
    const answers: ((rows: unknown) => void)[] = [];
    server.on("GET", "/documents", () => new Promise((resolve) => answers.push(resolve)));
    const first = appStore.set(loadDocsAtom);
    appStore.set(libraryFiltersAtom, (filters) => ({ ...filters, search: "contrat" }));
    const second = appStore.set(loadDocsAtom);
    await first;
    await vi.waitFor(() => expect(answers.length).toBeGreaterThan(0));
    for (const answer of answers) answer(rows(50, 1));
    await second;
    expect(appStore.get(documentsAtom).map((d) => d.id)).toEqual(["50"]);
    expect(server.requests.filter((r) => r.path.startsWith("/documents?")).at(-1)?.path).toContain("search=contrat");
  });
});

describe("places tree save", () => {
  const loaded: StorageSpace[] = [
    { id: "1", name: "Siège", icon: "🏢", color: "#111", rooms: [{ id: "2", name: "Salle", icon: "🚪", color: "", folders: [{ id: "3", name: "Armoire", icon: "📂", color: "" }] }] },
    { id: "5", name: "Serveur", icon: "💾", color: "", rooms: [] },
  ];

  it("changes known places without their kind, makes new ones physical and deletes only removed ones, deepest first", async () => {
    server.on("GET", "/storage-places", [{ id: "1" }, { id: "2" }, { id: "3" }, { id: "4", parent_id: "3" }, { id: "5", kind: "digital" }]);
    server.on("PATCH", "/storage-places/1", {});
    server.on("POST", "/storage-places", { id: "101" });
    server.on("DELETE", "/storage-places/3", undefined);
    server.on("DELETE", "/storage-places/2", undefined);
    server.on("DELETE", "/storage-places/5", undefined);
    appStore.set(storageSpacesAtom, loaded);
    const saved = await appStore.set(saveStorageSpacesAtom, (tree) => [{ ...tree[0]!, rooms: [{ id: "x101", name: "", icon: "🚪", color: "", folders: [] }] }]);
    expect(server.requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      "GET /storage-places",
      "PATCH /storage-places/1",
      "POST /storage-places",
      "DELETE /storage-places/3",
      "DELETE /storage-places/2",
      "DELETE /storage-places/5",
    ]);
    expect(server.requests[1]!.body).toEqual({ name: "Siège", icon: "🏢", color: "#111" });
    expect(server.requests[2]!.body).toEqual({ parent_id: "1", name: "", kind: "physical", icon: "🚪", color: "" });
    expect(saved[0]!.rooms[0]!.id).toBe("101");
    expect(appStore.get(storageSpacesAtom)).toEqual(saved);
  });

  it("runs saves one after another, each from the tree the previous one returned", async () => {
    let created = 200;
    server.on("GET", "/storage-places", () => [{ id: "1" }, ...Array.from({ length: created - 200 }, (_, i) => ({ id: String(201 + i) }))]);
    server.on("POST", "/storage-places", () => ({ id: String(++created) }));
    server.on("PATCH", "/storage-places/1", {});
    server.on("PATCH", "/storage-places/201", {});
    appStore.set(storageSpacesAtom, [{ ...loaded[0]!, rooms: [] }]);
    const addRoom = (tree: StorageSpace[]) => [{ ...tree[0]!, rooms: [...tree[0]!.rooms, { id: `x${tree[0]!.rooms.length}`, name: "", icon: "", color: "", folders: [] }] }];
    await Promise.all([appStore.set(saveStorageSpacesAtom, addRoom), appStore.set(saveStorageSpacesAtom, addRoom)]);
    expect(server.requests.filter((r) => r.method === "POST")).toHaveLength(2);
    expect(appStore.get(storageSpacesAtom)[0]!.rooms.map((r) => r.id)).toEqual(["201", "202"]);
  });

  it("renames a space added a moment before under the id its creation got, deleting nothing", async () => {
    let places: { id: string }[] = [];
    server.on("GET", "/storage-places", () => places);
    server.on("POST", "/storage-places", () => ((places = [{ id: "301" }]), { id: "301" }));
    server.on("PATCH", "/storage-places/301", {});
    const added = { id: "x900", name: "", icon: "Cloud", color: "#185FA5", rooms: [] };
    const rename = (tree: StorageSpace[]) => tree.map((s) => (s.id === serverPlaceId("x900") ? { ...s, name: "Siège" } : s));
    await Promise.all([appStore.set(saveStorageSpacesAtom, (tree) => [...tree, added]), appStore.set(saveStorageSpacesAtom, rename)]);
    expect(server.requests.filter((r) => r.method !== "GET").map((r) => `${r.method} ${r.path}`)).toEqual(["POST /storage-places", "PATCH /storage-places/301"]);
    expect(server.requests.at(-1)!.body).toEqual({ name: "Siège", icon: "Cloud", color: "#185FA5" });
  });
});
