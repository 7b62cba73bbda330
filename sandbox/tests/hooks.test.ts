import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { RequestLog } from "../src/requestLog.js";
import { ADMIN, startClient, type Client } from "./helpers.js";

let client: Client;
beforeAll(async () => {
  client = await startClient();
});
beforeEach(() => client.call("POST", "/__sandbox/reset"));
afterAll(() => client.sandbox.close());

describe("request log", () => {
  it("records the sign-in body's member names and address, never the password or the token", async () => {
    const token = await client.signIn(ADMIN);
    await client.call("GET", "/api/v1/auth/me", { token });
    const form = new FormData();
    form.append("title", "Secret?");
    form.append("doc_type", "other");
    form.append("file", new Blob(["hello"], { type: "text/plain" }), "a.txt");
    await client.call("POST", "/api/v1/companies/1/dms/documents", { token, form });

    const { status, body: log, text } = await client.call("GET", "/__sandbox/requests");
    expect(status).toBe(200);
    expect(text).not.toContain(ADMIN.password);
    expect(text).not.toContain(token);
    expect(log.map((e: { method: string; path: string; status: number }) => [e.method, e.path, e.status])).toEqual([
      ["POST", "/api/auth/login", 200],
      ["GET", "/api/v1/auth/me", 200],
      ["POST", "/api/v1/companies/1/dms/documents", 201],
    ]);
    expect(log[0].body).toEqual({ kind: "json-object", keys: ["email", "password"], compact: true, email: "admin@vesk.dz" });
    expect(log[0].authorization).toBe(false);
    expect(log[0].headers["content-type"]).toBe("application/json");
    expect(log[1].authorization).toBe(true);
    expect(log[1].headers).not.toHaveProperty("authorization");
    expect(log[2].body).toEqual({ kind: "multipart", fields: ["title", "doc_type", "file"] });
  });

  it("records the query and leaves the hooks' own calls out", async () => {
    await client.call("GET", "/api/v1/companies/1/dms/documents?range=6m&search=a%20b");
    await client.call("POST", "/__sandbox/scenario", { json: { slow_ms: 300 } });
    const { body: log } = await client.call("GET", "/__sandbox/requests");
    expect(log).toHaveLength(1);
    expect(log[0]).toMatchObject({ status: 401, query: { range: ["6m"], search: ["a b"] } });
  });

  it.each([
    ['{"email":"a@b.dz","password":"p"}', true],
    ['{"email": "a@b.dz", "password": "p"}', false],
    ['{"email":"a@b.dz","email":"a@b.dz","password":"p"}', false],
  ])("tells whether the sign-in body %s is compact", async (text, compact) => {
    await fetch(`${client.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: text });
    const { body: log, text: raw } = await client.call("GET", "/__sandbox/requests");
    expect(log[0].body).toMatchObject({ keys: ["email", "password"], compact });
    expect(raw).not.toContain('"p"');
  });
});

describe("request log limit", () => {
  it("keeps only the newest entries once the log is full", () => {
    const small = new RequestLog(3);
    for (const path of ["/a", "/b", "/c", "/d"]) {
      small.add({ method: "GET", path, query: {}, headers: {}, authorization: false, body: { kind: "none" } });
    }
    expect(small.list().map((e) => [e.seq, e.path])).toEqual([[2, "/b"], [3, "/c"], [4, "/d"]]);
  });
});

describe("reset", () => {
  it("puts the data back to the seed and clears the log, keeping sessions unless asked", async () => {
    const token = await client.signIn(ADMIN);
    await client.call("DELETE", "/api/v1/companies/1/dms/tags/1", { token });
    expect((await client.call("POST", "/__sandbox/reset")).status).toBe(204);

    expect((await client.call("GET", "/__sandbox/requests")).body).toEqual([]);
    const tags = await client.call("GET", "/api/v1/companies/1/dms/tags", { token });
    expect(tags.body.map((t: { id: string }) => t.id)).toContain("1");

    await client.call("POST", "/__sandbox/reset", { json: { sessions: true } });
    expect((await client.call("GET", "/api/v1/auth/me", { token })).status).toBe(401);
  });

  it("gives ids that do not collide with seeded ones after a reset", async () => {
    const token = await client.signIn(ADMIN);
    const a = await client.call("POST", "/api/v1/companies/1/dms/tags", { token, json: { name: "A" } });
    await client.call("POST", "/__sandbox/reset");
    const b = await client.call("POST", "/api/v1/companies/1/dms/tags", { token, json: { name: "B" } });
    expect(Number(a.body.id)).toBeGreaterThan(100);
    expect(b.body.id).toBe(a.body.id);
  });
});

describe("scenario hook", () => {
  it.each([[{ slow_ms: -1 }], [{ slow_ms: "fast" }], [{ entry_times: "no" }]])("refuses %j", async (body) => {
    expect((await client.call("POST", "/__sandbox/scenario", { json: body })).status).toBe(400);
  });

  it("stores entries without their time while entry_times is off, as the ERP server's contract has them, until a reset", async () => {
    const token = await client.signIn(ADMIN);
    const post = () =>
      client.call("POST", "/api/v1/companies/1/entries", {
        token,
        json: { date: "2026-03-15", label: "Vente comptant", lines: [{ account_num: "530", debit: 5000, credit: 0 }, { account_num: "700", debit: 0, credit: 5000 }] },
      });
    await client.call("POST", "/__sandbox/scenario", { json: { entry_times: false } });
    const untimed = await post();
    expect(untimed.status).toBe(201);
    expect(untimed.body).not.toHaveProperty("created_at");
    expect(untimed.body.created_by).toBeTruthy();
    const listed = await client.call("GET", "/api/v1/companies/1/entries?search=Vente%20comptant", { token });
    expect(listed.body.data[0]).not.toHaveProperty("created_at");
    await client.call("POST", "/__sandbox/reset");
    expect((await post()).body.created_at).toEqual(expect.any(String));
  });

  it("refuses callers from a foreign web origin", async () => {
    const answer = await client.call("POST", "/__sandbox/reset", { headers: { Origin: "https://evil.example" } });
    expect(answer).toMatchObject({ status: 403, body: { error: "Test hooks are for loopback callers only" } });
  });
});

describe("CORS", () => {
  const preflight = (origin: string, method = "POST") =>
    fetch(`${client.sandbox.url}/api/auth/login`, {
      method: "OPTIONS",
      headers: { Origin: origin, "Access-Control-Request-Method": method, "Access-Control-Request-Headers": "content-type,authorization" },
    });

  it.each([["vesk://localhost"], ["http://127.0.0.1:5173"], ["http://localhost:4173"]])("answers the preflight of %s", async (origin) => {
    const res = await preflight(origin);
    expect(res.status).toBe(204);
    expect(res.headers.get("access-control-allow-origin")).toBe(origin);
    expect(res.headers.get("access-control-allow-methods")).toBe("GET, POST, PUT, PATCH, DELETE");
    expect(res.headers.get("access-control-allow-headers")).toBe("Authorization, Content-Type");
  });

  it.each([["https://evil.example"], ["http://127.0.0.1.evil.example"], ["null"]])("refuses the preflight of %s", async (origin) => {
    const res = await preflight(origin);
    expect(res.status).toBe(403);
    expect(res.headers.get("access-control-allow-origin")).toBeNull();
  });

  it("adds the allow-origin header to answers for the app origin only", async () => {
    const app = await client.call("GET", "/api/v1/auth/me", { headers: { Origin: "vesk://localhost" } });
    expect(app.headers.get("access-control-allow-origin")).toBe("vesk://localhost");
    const other = await client.call("GET", "/api/v1/auth/me", { headers: { Origin: "https://evil.example" } });
    expect(other.headers.get("access-control-allow-origin")).toBeNull();
  });
});

describe("grown file", () => {
  const raw = async (token: string, id: string) => {
    const answer = await fetch(`${client.sandbox.url}/api/v1/companies/1/dms/documents/${id}/raw?size=full`, { headers: { Authorization: `Bearer ${token}` } });
    return Buffer.from(await answer.arrayBuffer());
  };

  it.each([
    ["1", "a PDF ends with its own trailer again", (grown: Buffer, seed: Buffer) => /startxref\n(\d+)\n%%EOF\n$/.exec(grown.subarray(-40).toString("latin1"))?.[1] === /startxref\s+(\d+)/.exec(seed.subarray(-64).toString("latin1"))?.[1]],
    ["5", "a CSV repeats its lines", (grown: Buffer, seed: Buffer) => grown.subarray(seed.length, seed.length * 2).equals(seed)],
    ["2", "a picture gets zeros after its end", (grown: Buffer) => grown.subarray(-16).every((byte) => byte === 0)],
  ])("document %s: %s, to the size asked, its own bytes first", async (id, _what, kept) => {
    const token = await client.signIn(ADMIN);
    const seed = await raw(token, id);
    const bytes = 3 * 1024 * 1024 + 7;
    const { status, body } = await client.call("POST", "/__sandbox/grow-file", { json: { company_id: "1", document_id: id, bytes } });
    expect([status, body]).toEqual([200, { size_bytes: bytes }]);
    const grown = await raw(token, id);
    expect(grown.length).toBe(bytes);
    expect(grown.subarray(0, seed.length - 64).equals(seed.subarray(0, seed.length - 64))).toBe(true);
    expect(kept(grown, seed)).toBe(true);
    const listed = await client.call("GET", `/api/v1/companies/1/dms/documents/${id}`, { token });
    expect(listed.body.size_bytes).toBe(bytes);
  });

  it.each([
    [{ company_id: "1", document_id: "999", bytes: 10 }, 404],
    [{ company_id: "2", document_id: "1", bytes: 10 }, 404],
    [{ company_id: "1", document_id: "1", bytes: -1 }, 400],
    [{ company_id: "1", document_id: "1", bytes: 2 ** 31 }, 400],
  ])("refuses %j with %i", async (json, status) => {
    expect((await client.call("POST", "/__sandbox/grow-file", { json })).status).toBe(status);
  });
});
