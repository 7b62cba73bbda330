import { describe, expect, it } from "vitest";
import { makePdf } from "../src/data/sampleFiles.js";
import { ADMIN, signedInSandbox } from "./helpers.js";

const { client, token } = await signedInSandbox(ADMIN);
const dms = "/api/v1/companies/1/dms";

function uploadForm(fields: Record<string, string>, file?: { bytes: Buffer; name: string; type: string }): FormData {
  const form = new FormData();
  for (const [k, v] of Object.entries(fields)) form.append(k, v);
  if (file) form.append("file", new Blob([new Uint8Array(file.bytes)], { type: file.type }), file.name);
  return form;
}

describe("tags and clients", () => {
  it("creates, lists and deletes a tag, and the tag leaves the documents that carried it", async () => {
    const created = await client.call("POST", `${dms}/tags`, { token, json: { name: "Banque", color: "#10b981" } });
    expect(created.status).toBe(201);
    expect(created.body).toEqual({ id: expect.any(String), name: "Banque", color: "#10b981", document_count: 0 });
    const listed = await client.call("GET", `${dms}/tags`, { token });
    expect(listed.body).toContainEqual(created.body);

    expect((await client.call("DELETE", `${dms}/tags/1`, { token })).status).toBe(204);
    const doc = await client.call("GET", `${dms}/documents/3`, { token });
    expect(doc.body.tags).toEqual([]);
    expect((await client.call("DELETE", `${dms}/tags/1`, { token })).status).toBe(404);
  });

  it.each([
    [{ color: "#fff" }, 400, "name is required"],
    [{ name: "   " }, 400, "name is required"],
    [{ name: "urgent" }, 409, 'A tag named "urgent" already exists'],
  ])("refuses tag body %j with %i", async (body, status, error) => {
    const answer = await client.call("POST", `${dms}/tags`, { token, json: body });
    expect(answer).toMatchObject({ status, body: { error } });
  });

  it("gives a new tag the default colour when none is sent", async () => {
    const answer = await client.call("POST", `${dms}/tags`, { token, json: { name: "Sans couleur" } });
    expect(answer.body.color).toBe("#6ea8fe");
  });

  it("creates a client with optional email and phone left out", async () => {
    const created = await client.call("POST", `${dms}/clients`, { token, json: { name: " Annaba Port ", phone: "+213 38 00 00 00" } });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ name: "Annaba Port", email: null, phone: "+213 38 00 00 00" });
    const listed = await client.call("GET", `${dms}/clients`, { token });
    expect(listed.body.map((c: { name: string }) => c.name)).toContain("Annaba Port");
    const refused = await client.call("POST", `${dms}/clients`, { token, json: { email: "x@y.dz" } });
    expect(refused).toMatchObject({ status: 400, body: { error: "name is required" } });
  });
});

describe("document list filters", () => {
  const titles = async (query: string) =>
    (await client.call("GET", `${dms}/documents${query}`, { token })).body.map((d: { title: string }) => d.title);

  it.each([
    ["", 13],
    ["?range=all", 13],
    ["?range=6m", 10],
    ["?range=1y", 11],
    ["?doc_type=invoice", 2],
    ["?tag_id=3", 2],
    ["?client_id=2", 2],
    ["?search=FACTURE", 2],
    ["?search=centre%20distribution", 1],
    ["?search=RC-0042", 1],
    ["?range=6m&tag_id=3", 1],
    ["?search=&doc_type=", 13],
  ])("GET /documents%s gives %i documents", async (query, count) => {
    expect(await titles(query)).toHaveLength(count);
  });

  it("lists newest first in the row form", async () => {
    const { body } = await client.call("GET", `${dms}/documents`, { token });
    const dates = body.map((d: { created_at: string }) => d.created_at);
    expect(dates).toEqual([...dates].sort().reverse());
    expect(body.find((d: { id: string }) => d.id === "1")).toMatchObject({
      id: "1",
      title: "Facture FA-2026-0117.pdf",
      doc_type: "invoice",
      client_name: "Sétif Emballages SARL",
      size_bytes: expect.any(Number),
      mime_type: "application/pdf",
      tags: [{ id: "2", name: "tva", color: "#d97706" }, { id: "3", name: "fournisseur", color: "#6ea8fe" }],
    });
  });

  it("refuses an unknown range", async () => {
    const answer = await client.call("GET", `${dms}/documents?range=2w`, { token });
    expect(answer).toMatchObject({ status: 400, body: { error: expect.stringContaining("range") } });
  });
});

describe("document round trip", () => {
  const pdf = makePdf(["Bon de commande BC-77"]);

  it("uploads a PDF, reads it back, downloads its bytes and soft-deletes it", async () => {
    const form = uploadForm(
      { title: "Bon de commande BC-77", doc_type: "order", client_id: "1", tag_ids: JSON.stringify(["1", 2]) },
      { bytes: pdf, name: "bc-77.pdf", type: "application/pdf" },
    );
    const uploaded = await client.call("POST", `${dms}/documents`, { token, form });
    expect(uploaded.status).toBe(201);
    expect(uploaded.body).toMatchObject({
      title: "Bon de commande BC-77",
      doc_type: "order",
      client_name: "Énergie Centre Distribution",
      size_bytes: pdf.length,
      mime_type: "application/pdf",
      uploaded_by: "1",
    });
    expect(uploaded.body.tags.map((t: { id: string }) => t.id)).toEqual(["1", "2"]);
    const id = uploaded.body.id as string;

    const listed = await client.call("GET", `${dms}/documents?range=6m`, { token });
    expect(listed.body[0].id).toBe(id);

    const full = await client.call("GET", `${dms}/documents/${id}`, { token });
    expect(full.body).toMatchObject({ id, custom_fields: {}, file_key: expect.stringContaining("bc-77.pdf") });

    const link = await client.call("GET", `${dms}/documents/${id}/download`, { token });
    expect(link.body.url).toMatch(new RegExp(`^${client.sandbox.url}/files/[A-Za-z0-9_-]{30,}$`));
    const file = await fetch(link.body.url);
    expect(file.headers.get("content-type")).toBe("application/pdf");
    expect(file.headers.get("content-disposition")).toContain('attachment; filename="bc-77.pdf"');
    expect(Buffer.from(await file.arrayBuffer()).equals(pdf)).toBe(true);

    expect((await client.call("DELETE", `${dms}/documents/${id}`, { token })).status).toBe(204);
    expect((await client.call("GET", `${dms}/documents/${id}`, { token })).status).toBe(404);
    const after = await client.call("GET", `${dms}/documents?range=all`, { token });
    expect(after.body.map((d: { id: string }) => d.id)).not.toContain(id);
    expect(client.sandbox.app.store.documents.find((d) => d.id === id)?.deleted_at).toEqual(expect.any(String));
  });

  it.each([
    ["no title", { doc_type: "invoice" }, true, "title is required"],
    ["no type", { title: "X" }, true, "doc_type is required"],
    ["no file", { title: "X", doc_type: "invoice" }, false, "file is required"],
    ["unknown client", { title: "X", doc_type: "invoice", client_id: "4" }, true, "Unknown client id: 4"],
    ["foreign tag", { title: "X", doc_type: "invoice", tag_ids: '["4"]' }, true, "Unknown tag ids: 4"],
    ["tag_ids not a list", { title: "X", doc_type: "invoice", tag_ids: "1,2" }, true, "tag_ids must be a JSON list of tag ids"],
  ])("refuses an upload with %s and stores nothing", async (_name, fields, withFile, error) => {
    const before = client.sandbox.app.store.documents.length;
    const form = uploadForm(fields, withFile ? { bytes: pdf, name: "x.pdf", type: "application/pdf" } : undefined);
    const answer = await client.call("POST", `${dms}/documents`, { token, form });
    expect(answer).toMatchObject({ status: 400, body: { error } });
    expect(client.sandbox.app.store.documents).toHaveLength(before);
  });

  it.each([
    ["Memo", "application/pdf", "pdf"],
    ["Rapport v1.2", "application/pdf", "pdf"],
    ["Facture Sonelgaz mars", "image/jpeg", "jpg"],
    ["Relevé.XLSX", "application/octet-stream", "xlsx"],
    ["Sans type", "application/octet-stream", "file"],
  ])("names the kind of %j (%s) %j in the kinds and the Types filter", async (title, type, kind) => {
    const form = uploadForm({ title, doc_type: "other" }, { bytes: pdf, name: "piece", type });
    const id = (await client.call("POST", `${dms}/documents`, { token, form })).body.id as string;
    expect((await client.call("GET", `${dms}/documents/kinds`, { token })).body).toContain(kind);
    const filtered = await client.call("GET", `${dms}/documents?range=all&ext=${kind}`, { token });
    expect(filtered.body.map((doc: { id: string }) => doc.id)).toContain(id);
    expect((await client.call("DELETE", `${dms}/documents/${id}`, { token })).status).toBe(204);
  });

  it("refuses a JSON body on the upload path", async () => {
    const answer = await client.call("POST", `${dms}/documents`, { token, json: { title: "X" } });
    expect(answer).toMatchObject({ status: 400, body: { error: "Expected a multipart/form-data body" } });
  });

  it("keeps folder parts out of the stored file name", async () => {
    const form = uploadForm({ title: "Evil", doc_type: "other" }, { bytes: Buffer.from("x"), name: "../../etc/passwd", type: "text/plain" });
    const uploaded = await client.call("POST", `${dms}/documents`, { token, form });
    const full = await client.call("GET", `${dms}/documents/${uploaded.body.id}`, { token });
    expect(full.body.file_key).toBe(`companies/1/documents/${uploaded.body.id}/passwd`);
  });

  // What a reader of the header gets back as the name: the extended value, which holds only the
  // characters allowed there.
  function nameIn(disposition: string | null): string {
    const value = /filename\*=UTF-8''([^;\s]*)/.exec(disposition ?? "")?.[1] ?? "";
    expect(value).toMatch(/^[A-Za-z0-9!#$&+.^_`|~%-]+$/);
    return decodeURIComponent(value);
  }

  it.each([
    ["Balance âgée fournisseurs.xlsx", "Balance âgée fournisseurs.xlsx"],
    ["كشف حساب المورد مارس.pdf", "كشف حساب المورد مارس.pdf"],
    ["Relevé (copie) de l'an 2026*.pdf", "Relevé (copie) de l'an 2026_.pdf"],
    ['Reçu "n°5" l\'été\\2026 <b>.png', "Reçu _n°5_ l'été\\2026 _b_.png"],
  ])(
    "stores an upload named %j as %j and serves that name",
    async (name, stored) => {
      const form = uploadForm({ title: "Nom du fichier", doc_type: "other" }, { bytes: pdf, name, type: "application/pdf" });
      const uploaded = await client.call("POST", `${dms}/documents`, { token, form });
      expect(uploaded.status).toBe(201);
      const id = uploaded.body.id as string;
      const full = await client.call("GET", `${dms}/documents/${id}`, { token });
      expect(full.body.file_key).toBe(`companies/1/documents/${id}/${stored}`);

      const link = await client.call("GET", `${dms}/documents/${id}/download`, { token });
      const file = await fetch(link.body.url);
      expect(file.headers.get("content-disposition")).toMatch(/^attachment; filename="[\x20-\x7e]+"; /);
      expect(nameIn(file.headers.get("content-disposition"))).toBe(stored);
      const raw = await fetch(`${client.sandbox.url}${dms}/documents/${id}/raw`, { headers: { Authorization: `Bearer ${token}` } });
      expect(nameIn(raw.headers.get("content-disposition"))).toBe(stored);
    },
  );

  it.each([
    ["1", "application/pdf", Buffer.from("%PDF-1.4")],
    ["2", "image/png", Buffer.from("89504e470d0a1a0a", "hex")],
    ["3", "text/plain; charset=utf-8", Buffer.from("Notes de clôture")],
    ["4", "text/html; charset=utf-8", Buffer.from("<!doctype html>")],
    ["6", "audio/wav", Buffer.from("RIFF")],
  ])("serves document %s's raw bytes as %s, sandboxed", async (id, type, start) => {
    const res = await fetch(`${client.sandbox.url}${dms}/documents/${id}/raw?size=full`, {
      headers: { Authorization: `Bearer ${token}` },
    });
    expect(res.status).toBe(200);
    expect(res.headers.get("content-type")).toBe(type);
    expect(res.headers.get("content-security-policy")).toBe("sandbox");
    expect(Buffer.from(await res.arrayBuffer()).subarray(0, 64).includes(start)).toBe(true);
  });

  it("answers 404 for an unknown download address", async () => {
    const res = await fetch(`${client.sandbox.url}/files/not-a-grant`);
    expect(res.status).toBe(404);
  });
});
