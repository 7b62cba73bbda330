import { buildStorageTree, mapClient, mapFullDocument, mapServerDocument } from "../../src/modules/dms/api/mappers";
import { dmsApi } from "../../src/modules/dms/api";
import { keyedExtras, withKeyedFields } from "../../src/modules/dms/lib/keyedFields";
import { startFakeServer, type FakeServer } from "./fakeServer";

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
});
afterEach(() => server.restore());

const row = { id: "7", title: "Facture.pdf", doc_type: "invoice", created_at: "2024-03-05T10:00:00Z", size_bytes: 2048, tags: [{ name: "tva" }] };

const FIELDS = [
  { key: "ref", name: "Reference" },
  { key: "amount", name: "Amount" },
  { key: "due_date", name: "Due Date" },
];

describe("custom values stored under a field's label", () => {
  it.each([
    ["label keys of an earlier upload", { ref: "", amount: "", Reference: "REF-LIB-02", Amount: "1037.50", "Due Date": "2026-12-20" }, { ref: "REF-LIB-02", amount: "1037.50", due_date: "2026-12-20" }],
    ["a key's own value before its label's", { ref: "FA-9", Reference: "OLD" }, { ref: "FA-9" }],
    ["values of no known field kept as they are", { vat: "19", Remarque: "x" }, { vat: "19", Remarque: "x" }],
    ["an empty label value over an empty key", { ref: "", Reference: "" }, { ref: "" }],
  ])("reads %s by key", (_case, stored, read) => {
    expect(keyedExtras(stored, FIELDS)).toEqual(read);
  });

  it("shows the figures of a label-keyed document under their keys, and leaves a keyed one as it is", () => {
    const old = mapFullDocument({ ...row, custom_fields: { ref: "", amount: "", currency: "DZD", Reference: "REF-LIB-02", Amount: "1037.50", "Due Date": "2026-12-20" } });
    expect(withKeyedFields(old, FIELDS).meta).toMatchObject({ ref: "REF-LIB-02", amount: "1037.50", currency: "DZD", extras: { due_date: "2026-12-20" } });
    const keyed = mapFullDocument({ ...row, custom_fields: { ref: "FA-1" } });
    expect(withKeyedFields(keyed, FIELDS)).toBe(keyed);
  });
});

describe("document mappers", () => {
  it("reads the list form with preview addresses only for stored sizes", () => {
    const doc = mapServerDocument({ ...row, preview_keys: { sm: "k", lg: "k", xl: null } });
    expect(doc).toMatchObject({ id: "7", client: "", date: "2024-03-05", size: "2.0 KB", pages: 1, tags: ["tva"], meta: { vat: "—" } });
    expect(doc.urls).toEqual({
      full: "/api/v1/companies/1/dms/documents/7/raw?size=full",
      sm: "/api/v1/companies/1/dms/documents/7/raw?size=sm",
      md: null,
      lg: "/api/v1/companies/1/dms/documents/7/raw?size=lg",
      xl: null,
    });
    expect(doc).not.toHaveProperty("mimeType");
  });

  it.each([
    [{ pages: "abc" }, 1, "2024-03-05"],
    [{ pages: 0 }, 1, "2024-03-05"],
    [{ pages: "3", date: "2024-02-28" }, 3, "2024-02-28"],
    [{ date: "" }, 1, "2024-03-05"],
  ])("full form with fields %j shows %i page(s) dated %s", (fields, pages, date) => {
    expect(mapFullDocument({ ...row, custom_fields: fields })).toMatchObject({ pages, date, dateCreated: "2024-03-05" });
  });

  it("reads grants, notes and texts of the full form", () => {
    const doc = mapFullDocument(
      {
        ...row,
        custom_fields: { ref: "FA-1", amount: 119000, vat: null },
        texts: [{ ocr_text: "page 1" }, { ocr_text: "page 2" }],
        access: [
          { id: "a", user_id: "2", permission: "read" },
          { id: "b", role_id: "admin", permission: "read" },
          { id: "c", user_id: "2", permission: "update" },
        ],
        notes: [{ id: "n", note: "ok", user_id: "1", created_at: "2024-03-06" }],
        archived_at: "2024-04-01",
      },
      "data:image/png;base64,AA",
    );
    expect(doc).toMatchObject({
      sharedUsers: ["2"],
      sharedRoles: ["admin"],
      ocrText: "page 1\n\npage 2",
      meta: { ref: "FA-1", amount: "119000", vat: "—", extras: { ref: "FA-1", amount: 119000, vat: null } },
      notes: [{ id: "n", text: "ok", author: "1", date: "2024-03-06" }],
      archived: true,
    });
    expect(doc.permissions?.[1]).toEqual({ id: "b", type: "role", targetId: "admin", permissions: ["read"] });
    expect(doc.thumbs.thumb_lg).toBe("data:image/png;base64,AA");
  });

  it.each([
    ["12 rue des Oliviers, Alger", "Alger"],
    ["Zone industrielle, Sétif, ", "Sétif"],
    ["", ""],
    [null, ""],
  ])("the city of %j is %j", (address, city) => expect(mapClient({ id: "1", name: "X", address }).city).toBe(city));

  it("builds three levels of places and leaves deeper and orphaned ones out", () => {
    const tree = buildStorageTree([
      { id: "1", parent_id: null, name: "Siège" },
      { id: "2", parent_id: "1", name: "Salle" },
      { id: "3", parent_id: "2", name: "Armoire" },
      { id: "4", parent_id: "3", name: "Classeur" },
      { id: "5", parent_id: "99", name: "Orphan" },
    ]);
    expect(tree).toEqual([
      { id: "1", name: "Siège", icon: "📁", color: "#6ea8fe", rooms: [{ id: "2", name: "Salle", icon: "🚪", color: "", folders: [{ id: "3", name: "Armoire", icon: "📂", color: "" }] }] },
    ]);
  });

  it("fails a list read whose answer is not a list", async () => {
    server.on("GET", "/documents", { data: [] });
    await expect(dmsApi.listDocuments()).rejects.toThrow(/not a list/);
  });

  it.each([[null], [3], ["Atlas"], [[]]])("fails a list read holding the row %j instead of crashing on it", async (row) => {
    server.on("GET", "/clients", [{ id: 1, name: "Atlas" }, row]);
    await expect(dmsApi.listClients()).rejects.toThrow(/a row is not an object/);
  });

  it("reads a list of plain values where the answer is one", async () => {
    server.on("GET", "/documents/kinds", ["pdf", "png"]);
    await expect(dmsApi.listDocumentKinds()).resolves.toEqual(["pdf", "png"]);
  });
});
