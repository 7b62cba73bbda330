import { connect } from "node:net";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { ADMIN, startClient, type Client } from "./helpers.js";

let client: Client;
let token: string;
beforeAll(async () => {
  client = await startClient();
  token = await client.signIn(ADMIN);
});
beforeEach(() => client.call("POST", "/__sandbox/reset"));
afterAll(() => client.sandbox.close());

const TAGS = "/api/v1/companies/1/dms/tags";
const ENTRIES = "/api/v1/companies/1/entries";

describe("a one-shot failure", () => {
  it("fails only the next matching request, with an error body, and is logged", async () => {
    const set = await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "get", path: TAGS, status: 500 } } });
    expect(set.status).toBe(200);
    await client.call("GET", "/api/v1/companies/1/dms/clients", { token });
    const failed = await client.call("GET", TAGS, { token });
    expect(failed.status).toBe(500);
    expect(typeof failed.body.error).toBe("string");
    expect((await client.call("GET", TAGS, { token })).status).toBe(200);
    const { body: log } = await client.call("GET", "/__sandbox/requests");
    expect(log.map((e: { path: string; status: number }) => [e.path, e.status]).slice(-2)).toEqual([[TAGS, 500], [TAGS, 200]]);
  });

  it.each([[{ data: "oops" }], [null], [42]])("with a body, answers 200 with %j once, then the route's own answer", async (body) => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: ENTRIES, status: 200, body } } });
    const odd = await client.call("GET", ENTRIES, { token });
    expect([odd.status, odd.body]).toEqual([200, body]);
    const next = await client.call("GET", ENTRIES, { token });
    expect(Array.isArray(next.body.data)).toBe(true);
  });

  it("answers a failure with the error text given", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: TAGS, status: 403, error: "Permission denied: dms:download" } } });
    const failed = await client.call("GET", TAGS, { token });
    expect([failed.status, failed.body]).toEqual([403, { error: "Permission denied: dms:download" }]);
  });

  it("is cleared by a reset", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: TAGS, status: 503 } } });
    await client.call("POST", "/__sandbox/reset");
    expect((await client.call("GET", TAGS, { token })).status).toBe(200);
  });

  it.each([
    [{ method: "GET", path: TAGS, status: 200 }],
    [{ method: "GET", path: TAGS, status: 500, body: {} }],
    [{ method: "GET", status: 500 }],
    ["x"],
    [{ method: "POST", path: ENTRIES, effect: "drop" }],
    [{ method: "POST", path: ENTRIES, effect: "hold", status: 500 }],
    [{ method: "GET", path: TAGS, status: 200, error: "no" }],
    [{ method: "GET", path: TAGS, status: 403, error: 5 }],
    [{ method: "POST", path: ENTRIES, effect: "hold", error: "no" }],
  ])("refuses %j", async (rule) => {
    expect((await client.call("POST", "/__sandbox/scenario", { json: { fail_next: rule } })).status).toBe(400);
  });
});

const ENTRY = {
  date: "2026-03-15",
  label: "Timbres fiscaux",
  dms_refs: [],
  lines: [
    { account_num: "626", debit: 250, credit: 0, tier_id: null, label: null, sort_order: 0 },
    { account_num: "512", debit: 0, credit: 250, tier_id: null, label: null, sort_order: 1 },
  ],
};

async function storedLabels(): Promise<string[]> {
  const { body } = await client.call("GET", `${ENTRIES}?page=1&limit=100`, { token });
  return body.data.map((entry: { label: string }) => entry.label);
}

async function logged(method: string, path: string): Promise<boolean> {
  const { body: log } = await client.call("GET", "/__sandbox/requests");
  return log.some((line: { method: string; path: string }) => line.method === method && line.path === path);
}

describe("an answer lost or held", () => {
  it("stores the change, then cuts its answer, once", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "POST", path: ENTRIES, effect: "lose_answer" } } });
    await expect(client.call("POST", ENTRIES, { token, json: ENTRY })).rejects.toThrow(TypeError);
    expect((await storedLabels()).filter((label) => label === ENTRY.label)).toHaveLength(1);
    expect((await client.call("POST", ENTRIES, { token, json: ENTRY })).status).toBe(201);
  });

  it("answers nothing until released, then runs the route as usual", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "POST", path: ENTRIES, effect: "hold" } } });
    let settled = false;
    const held = client.call("POST", ENTRIES, { token, json: ENTRY }).finally(() => (settled = true));
    await vi.waitFor(async () => expect(await logged("POST", ENTRIES)).toBe(true));
    // other requests go on while one is held
    expect(await storedLabels()).not.toContain(ENTRY.label);
    expect(settled).toBe(false);
    expect((await client.call("POST", "/__sandbox/release")).body).toEqual({ released: 1 });
    expect((await held).status).toBe(201);
    expect(await storedLabels()).toContain(ENTRY.label);
  });

  it("logs a held request its client gave up as abandoned, and one answered as not", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: TAGS, effect: "hold" } } });
    const givenUp = new AbortController();
    const held = fetch(`${client.sandbox.url}${TAGS}`, { headers: { Authorization: `Bearer ${token}` }, signal: givenUp.signal });
    await vi.waitFor(async () => expect(await logged("GET", TAGS)).toBe(true));
    givenUp.abort();
    await expect(held).rejects.toThrow();
    const entries = async () => ((await client.call("GET", "/__sandbox/requests")).body as { path: string; abandoned?: boolean }[]).filter((e) => e.path === TAGS);
    await vi.waitFor(async () => expect((await entries()).map((e) => e.abandoned)).toEqual([true]));
    expect((await client.call("GET", TAGS, { token })).status).toBe(200);
    expect((await entries()).map((e) => e.abandoned)).toEqual([true, undefined]);
  });

  it("drops a held request at a reset: it never runs on the seed put back", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "POST", path: ENTRIES, effect: "hold" } } });
    const held = client.call("POST", ENTRIES, { token, json: ENTRY });
    await vi.waitFor(async () => expect(await logged("POST", ENTRIES)).toBe(true));
    await client.call("POST", "/__sandbox/reset");
    await expect(held).rejects.toThrow(TypeError);
    expect(await storedLabels()).not.toContain(ENTRY.label);
  });
});

describe("an answer that never ends", () => {
  const MIB = 1024 * 1024;

  /** Reads the answer until `enough` says stop, then goes away; answers the text read. */
  async function readUntil(response: Response, enough: (text: string, bytes: number) => boolean): Promise<string> {
    const reader = response.body!.getReader();
    const decoder = new TextDecoder();
    let text = "";
    let bytes = 0;
    while (!enough(text, bytes)) {
      const { done, value } = await reader.read();
      if (done) throw new Error(`the answer ended after ${bytes} bytes`);
      bytes += value.byteLength;
      if (text.length < 4096) text += decoder.decode(value, { stream: true });
    }
    await reader.cancel();
    return text;
  }

  const get = (path: string) => fetch(client.sandbox.url + path, { headers: { Authorization: `Bearer ${token}` } });

  it("floods rows past any client's bound, chunked, without running the route; once", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: ENTRIES, effect: "flood" } } });
    const flood = await get(ENTRIES);
    expect([flood.status, flood.headers.get("content-length"), flood.headers.get("transfer-encoding")]).toEqual([200, null, "chunked"]);
    const start = await readUntil(flood, (_, bytes) => bytes > 64 * MIB);
    expect(start).toMatch(/^\{"data":\[\{"id":1,"label":"Row 1",/);
    expect((await client.call("GET", ENTRIES, { token })).body.total).toBeLessThan(1000);
    const { body: log } = await client.call("GET", "/__sandbox/requests");
    expect(log.map((e: { path: string; status: number }) => [e.path, e.status]).slice(-2)).toEqual([[ENTRIES, 200], [ENTRIES, 200]]);
  });

  it("floods one row per HTTP chunk when asked", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: ENTRIES, effect: "flood", chunk: "row" } } });
    const url = new URL(client.sandbox.url);
    const socket = connect(Number(url.port), url.hostname);
    socket.write(`GET ${ENTRIES} HTTP/1.1\r\nHost: ${url.host}\r\nAuthorization: Bearer ${token}\r\n\r\n`);
    let wire = "";
    for await (const data of socket) {
      wire += String(data);
      if (wire.length > 32 * 1024) break;
    }
    socket.destroy();
    const body = wire.slice(wire.indexOf("\r\n\r\n") + 4);
    // chunked framing: "<size in hex>\r\n<bytes>\r\n", one row each after the list's start
    const sizes = [...body.matchAll(/(?:^|\r\n)([0-9a-f]+)\r\n,?\{"id"/g)].map((m) => parseInt(m[1]!, 16));
    expect(sizes.length).toBeGreaterThan(50);
    expect(Math.max(...sizes)).toBeLessThan(400);
  });

  it.each([[{ effect: "drip", chunk: "row" }], [{ effect: "flood", chunk: "byte" }], [{ status: 500, chunk: "row" }]])("refuses a chunk size it does not make: %j", async (rule) => {
    const set = await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: ENTRIES, ...rule } } });
    expect(set.status).toBe(400);
  });

  it("drips a row at a time and never ends", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: ENTRIES, effect: "drip" } } });
    const drip = await get(ENTRIES);
    const start = await readUntil(drip, (text) => text.includes('"Row 3"'));
    expect(start).toMatch(/^\{"data":\[\{"id":1,.*\},\{"id":2,.*\},\{"id":3,/);
    expect((await client.call("GET", ENTRIES, { token })).status).toBe(200);
  });
});
