import { describe, expect, it } from "vitest";
import { ACCOUNTANT, ADMIN, signedInSandbox } from "./helpers.js";

const { client, token } = await signedInSandbox(ADMIN);
const dms = "/api/v1/companies/1/dms";

const get = (path: string, as = token) => client.call("GET", `${dms}${path}`, { token: as });
const send = (method: string, path: string, json?: unknown) => client.call(method, `${dms}${path}`, { token, json });
const ids = (rows: { id: string }[]) => rows.map((row) => row.id);
const raw = (id: string, size: string) => fetch(`${client.sandbox.url}${dms}/documents/${id}/raw?size=${size}`, { headers: { Authorization: `Bearer ${token}` } });

describe("document list, states and reads", () => {
  it.each([
    ["?range=all", ["10", "11", "12", "1", "13", "2", "14", "3", "15", "4", "5", "6", "16"]],
    ["?range=all&archived=true", ["8"]],
    ["?range=all&limit=2", ["10", "11"]],
    ["?range=all&limit=2&offset=10", ["5", "6"]],
  ])("GET /documents%s lists %j", async (query, expected) => {
    expect(ids((await get(`/documents${query}`)).body)).toEqual(expected);
  });

  it.each([
    ["?tag_id=3", ["1", "6"]],
    ["?tag_id=3&tag_id=2", ["1"]],
    ["?ext=pdf&ext=XLSX", ["12", "1", "16"]],
    ["?search=fournisseur", ["10", "1", "6"]],
    ["?search=setif+emballages", ["1"]],
  ])("GET /documents%s filters on the server to %j", async (query, expected) => {
    expect(ids((await get(`/documents${query}`)).body)).toEqual(expected);
  });

  it("reaches every listed document through pages and names the kinds of all of them", async () => {
    const all = ids((await get("/documents?range=all")).body);
    const pages = await Promise.all([0, 5, 10].map((offset) => get(`/documents?range=all&limit=5&offset=${offset}`)));
    expect(pages.flatMap((answer) => ids(answer.body))).toEqual(all);
    expect((await get("/documents/kinds")).body).toEqual(["csv", "docx", "html", "pdf", "png", "pptx", "svg", "txt", "wav", "webm", "xlsx", "zip"]);
  });

  it("adds a note by the member signed in and files a document in one place", async () => {
    const note = await send("POST", "/documents/2/notes", { note: "  À classer  " });
    expect(note.status).toBe(201);
    expect(note.body).toMatchObject({ note: "À classer", user_id: "1" });
    expect((await send("POST", "/documents/2/notes", { note: " " })).status).toBe(400);
    expect((await send("PATCH", "/documents/2", { storage_place_id: "3" })).body.storage_place_id).toBe("3");
    expect((await send("PATCH", "/documents/2", { storage_place_id: "999" })).status).toBe(400);
    const { body } = await get("/documents/2/full");
    expect(body.notes.map((n: { note: string }) => n.note)).toEqual(["À classer"]);
    expect(body.storage_place_id).toBe("3");
    expect((await send("PATCH", "/documents/2", { storage_place_id: null })).body.storage_place_id).toBeNull();
  });

  it("moves a document through archive, unarchive, trash and restore", async () => {
    expect((await send("POST", "/documents/3/archive")).status).toBe(204);
    expect(ids((await get("/documents?range=all")).body)).not.toContain("3");
    expect(ids((await get("/documents?archived=true")).body)).toContain("3");
    await send("POST", "/documents/3/unarchive");
    await send("DELETE", "/documents/3");
    expect(ids((await get("/documents/trash")).body)).toEqual(["3", "9"]);
    expect((await send("POST", "/documents/3/restore")).status).toBe(204);
    expect(ids((await get("/documents/trash")).body)).toEqual(["9"]);
    const audit = (await get("/documents/3/audit")).body.map((e: { action: string }) => e.action);
    expect(audit).toEqual(["archive", "unarchive", "delete", "restore"]);
  });

  it("answers the full record of the seeded invoice with its fields, texts, notes and grants", async () => {
    const { body } = await get("/documents/1/full");
    expect(body).toMatchObject({
      custom_fields: { ref: "FA-2026-0117", amount: "119000.00" },
      texts: [{ ocr_text: expect.stringContaining("FA-2026-0117") }],
      notes: [expect.objectContaining({ user_id: "2" }), expect.objectContaining({ user_id: "1" })],
      access: [{ id: "1", role_id: "accountant", permission: "read" }],
      archived_at: null,
      thumb_b64: expect.stringMatching(/^data:image\/png;base64,/),
      preview_keys: { sm: expect.any(String), lg: expect.any(String) },
    });
    expect((await get("/documents/1/preview-info")).body.preview_url).toMatch(/\/documents\/1\/raw\?size=lg$/);
    expect((await get("/documents/2/preview-info")).body.preview_url).toBeNull();
  });

  it.each([
    ["1", "lg", 200, "image/png"],
    ["1", "md", 404, null],
    ["2", "md", 200, "image/png"],
    ["3", "sm", 404, null],
    ["1", "full", 200, "application/pdf"],
    ["1", "huge", 400, null],
  ])("raw bytes of document %s at size %s answer %i", async (id, size, status, type) => {
    const res = await raw(id, size);
    expect(res.status).toBe(status);
    if (type) expect(res.headers.get("content-type")).toBe(type);
  });

  it("patches only the members sent, clears the client with null and refuses a blank title", async () => {
    const patched = await send("PATCH", "/documents/1", { title: "Facture revue.pdf", client_id: null, tag_ids: ["1"], custom_fields: { ref: "X" } });
    expect(patched.status).toBe(200);
    expect(patched.body).toMatchObject({ title: "Facture revue.pdf", doc_type: "invoice", client_id: "", custom_fields: { ref: "X" } });
    expect(patched.body.tags.map((t: { name: string }) => t.name)).toEqual(["urgent"]);
    expect(await send("PATCH", "/documents/1", { title: "  " })).toMatchObject({ status: 400, body: { error: "title must not be blank" } });
    expect(await send("PATCH", "/documents/1", { thumb_b64: "https://x.test/a.png" })).toMatchObject({ status: 400 });
  });

  it("bulk-archives and searches recognised text", async () => {
    expect((await send("POST", "/documents/bulk", { ids: ["2", "3", "404"], action: "archive" })).body).toEqual({ done: 2 });
    // an id sent twice is one document changed once
    expect((await send("POST", "/documents/bulk", { ids: ["5", "5", 5], action: "archive" })).body).toEqual({ done: 1 });
    expect((await send("POST", "/documents/bulk", { ids: ["5", 5], action: "unarchive" })).body).toEqual({ done: 1 });
    expect(ids((await send("POST", "/documents/search", { query: "119 000" })).body)).toEqual(["1"]);
  });
});

describe("uploads with previews", () => {
  it("stores the thumb, the place and four previews and serves each size", async () => {
    const form = new FormData();
    form.append("file", new Blob(["hello"], { type: "text/plain" }), "note.txt");
    form.append("title", "Note");
    form.append("doc_type", "report");
    form.append("storage_place_id", "3");
    form.append("custom_fields", JSON.stringify({ ref: "N-1" }));
    form.append("thumb_b64", "data:image/png;base64,AAAA");
    for (const size of ["sm", "md", "lg", "xl"]) form.append(`preview_${size}`, new Blob([`jpeg-${size}`], { type: "image/jpeg" }), `${size}.jpg`);
    const uploaded = await client.call("POST", `${dms}/documents`, { token, form });
    expect(uploaded.status).toBe(201);
    expect(uploaded.body).toMatchObject({ thumb_b64: "data:image/png;base64,AAAA", storage_place_id: "3" });
    expect(Object.keys(uploaded.body.preview_keys)).toEqual(["sm", "md", "lg", "xl"]);
    const xl = await raw(uploaded.body.id, "xl");
    expect([xl.headers.get("content-type"), await xl.text()]).toEqual(["image/jpeg", "jpeg-xl"]);
  });
});

describe("sharing", () => {
  it("grants a member, lists the document as shared with them and revokes", async () => {
    const accountant = await client.signIn(ACCOUNTANT);
    const before = ids((await get("/shared", accountant)).body);
    expect(before).toEqual(["1"]);
    const grant = await send("POST", "/documents/3/access", { user_id: "2", permission: "read" });
    expect(grant.body).toMatchObject({ user_id: "2", permission: "read" });
    expect(ids((await get("/shared", accountant)).body)).toEqual(["1", "3"]);
    expect((await send("DELETE", `/documents/3/access/${grant.body.id}`)).status).toBe(204);
    expect(ids((await get("/shared", accountant)).body)).toEqual(["1"]);
    expect(ids((await get("/shared")).body)).toEqual(["5"]);
  });

  it.each([
    [{ user_id: "99", permission: "read" }, "Unknown member: 99"],
    [{ role_id: "owner", permission: "read" }, "Unknown role: owner"],
    [{ role_id: "toString", permission: "read" }, "Unknown role: toString"],
    [{ role_id: "__proto__", permission: "read" }, "Unknown role: __proto__"],
    [{ user_id: "2", permission: "root" }, expect.stringContaining("permission must be one of")],
    [{ permission: "read" }, "user_id or role_id is required"],
  ])("refuses the grant %j", async (body, error) => {
    expect(await send("POST", "/documents/3/access", body)).toMatchObject({ status: 400, body: { error } });
  });

  it("makes a read link valid seven days, lists it and revokes it", async () => {
    const made = await send("POST", "/documents/1/share-link", {});
    expect(made.body).toMatchObject({ permission: "read", url: expect.stringContaining("/share/") });
    const days = (Date.parse(made.body.expires_at) - Date.now()) / 86_400_000;
    expect(days).toBeGreaterThan(6.99);
    expect((await get("/documents/1/share-links")).body).toEqual([made.body]);
    await send("DELETE", `/share-links/${made.body.id}`);
    expect((await get("/documents/1/share-links")).body).toEqual([]);
  });

  it("serves the shared document read only at the link's address, until the link or the document goes", async () => {
    const made = await send("POST", "/documents/2/share-link", {});
    const url = new URL(made.body.url);
    expect(url.pathname).toMatch(/^\/share\/[A-Za-z0-9_-]{20,}$/);
    const shared = await fetch(url);
    const own = await fetch((await get("/documents/2/download")).body.url);
    expect([shared.status, shared.headers.get("content-type"), shared.headers.get("content-security-policy")]).toEqual([200, own.headers.get("content-type"), "sandbox"]);
    expect(shared.headers.get("content-disposition")).toMatch(/^inline; /);
    expect(Buffer.from(await shared.arrayBuffer())).toEqual(Buffer.from(await own.arrayBuffer()));
    for (const method of ["PUT", "POST", "DELETE", "PATCH"]) expect((await fetch(url, { method })).status).toBe(405);
    expect((await fetch(url)).status).toBe(200);
    expect((await fetch(new URL("/share/not-a-token", url))).status).toBe(404);

    await send("DELETE", "/documents/2");
    expect((await fetch(url)).status).toBe(404);
    await send("POST", "/documents/2/restore");
    expect((await fetch(url)).status).toBe(200);
    await send("DELETE", `/share-links/${made.body.id}`);
    expect(await (await fetch(url)).json()).toEqual({ error: "Share link is unknown or has expired" });
  });

  it("applies a profile's permissions to the given member", async () => {
    const applied = await send("POST", "/documents/3/apply-profile", { profile_id: "2", user_ids: ["3"], role_ids: [] });
    expect(applied.body.access.map((g: { permission: string }) => g.permission)).toEqual(["read", "update"]);
  });
});

describe("vocabulary and places", () => {
  it("keeps a tag that differs only in case and refuses an exact duplicate", async () => {
    expect((await send("POST", "/tags", { name: "Urgent" })).status).toBe(201);
    expect((await send("POST", "/tags", { name: "urgent" })).status).toBe(409);
    expect((await send("PATCH", "/tags/2", { name: "taxe" })).body).toMatchObject({ id: "2", name: "taxe" });
  });

  it("deletes a client and clears it from its documents", async () => {
    expect((await send("PATCH", "/clients/2", { notes: "CLT-009" })).body).toMatchObject({ notes: "CLT-009" });
    await send("DELETE", "/clients/2");
    expect((await get("/documents/1")).body.client_id).toBe("");
  });

  it("keeps a custom field's key through an edit", async () => {
    const made = await send("POST", "/custom-fields", { key: "due_date", label: "Due Date", field_type: "date", required: false, options: {} });
    const edited = await send("PATCH", `/custom-fields/${made.body.id}`, { label: "Échéance" });
    expect(edited.body).toMatchObject({ key: "due_date", label: "Échéance" });
    expect((await send("POST", "/custom-fields", { key: "due_date", label: "x", field_type: "text" })).status).toBe(409);
  });

  it("keeps a place's kind when a change leaves it out, allows empty names and refuses deleting a parent", async () => {
    expect((await send("PATCH", "/storage-places/5", { name: "Serveur", icon: "💽", color: "#000" })).body).toMatchObject({ kind: "digital" });
    expect((await send("POST", "/storage-places", { parent_id: "1", name: "", kind: "physical" })).status).toBe(201);
    expect((await send("DELETE", "/storage-places/3")).status).toBe(409);
    expect((await send("DELETE", "/storage-places/4")).status).toBe(204);
  });

  it("computes storage figures from the documents outside the trash", async () => {
    const docs = (await get("/documents?range=all")).body.concat((await get("/documents?archived=true")).body);
    const { body } = await get("/storage/stats");
    expect(body.document_count).toBe(docs.length);
    expect(body.total_bytes).toBe(docs.reduce((sum: number, d: { size_bytes: number }) => sum + d.size_bytes, 0));
    expect(body.by_type.reduce((sum: number, b: { count: number }) => sum + b.count, 0)).toBe(docs.length);
    expect(body.by_storage_place.map((b: { label: string }) => b.label)).toContain("Armoire A");
  });

  it("counts storage figures by place, not by name: namesakes stay apart and an unnamed place is not unassigned", async () => {
    const place = async (name: string) => (await send("POST", "/storage-places", { name, kind: "physical" })).body.id as string;
    const [first, second, unnamed] = [await place("Carton"), await place("Carton"), await place("")];
    for (const [doc, id] of [["4", first], ["5", second], ["6", unnamed]] as const) await send("PATCH", `/documents/${doc}`, { storage_place_id: id });
    const rows: { id: string | null; label: string; count: number }[] = (await get("/storage/stats")).body.by_storage_place;
    const row = (id: string | null) => rows.find((r) => r.id === id);
    expect([row(first), row(second), row(unnamed)]).toEqual([
      expect.objectContaining({ label: "Carton", count: 1 }),
      expect.objectContaining({ label: "Carton", count: 1 }),
      expect.objectContaining({ label: "Untitled", count: 1 }),
    ]);
    expect(rows.filter((r) => r.label === "Unassigned")).toEqual([expect.objectContaining({ id: null })]);
  });

  it("lists and edits access profiles", async () => {
    expect((await get("/access-profiles")).body.map((p: { name: string }) => p.name)).toEqual(["Consultation", "Édition"]);
    expect((await send("PATCH", "/access-profiles/1", { permissions: ["read", "get"] })).body.permissions).toEqual(["read", "get"]);
    expect((await send("POST", "/access-profiles", { name: "" })).status).toBe(400);
  });
});
