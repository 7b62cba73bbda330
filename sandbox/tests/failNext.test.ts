import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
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

  it("is cleared by a reset", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: TAGS, status: 503 } } });
    await client.call("POST", "/__sandbox/reset");
    expect((await client.call("GET", TAGS, { token })).status).toBe(200);
  });

  it.each([[{ method: "GET", path: TAGS, status: 200 }], [{ method: "GET", path: TAGS, status: 500, body: {} }], [{ method: "GET", status: 500 }], ["x"]])("refuses %j", async (rule) => {
    expect((await client.call("POST", "/__sandbox/scenario", { json: { fail_next: rule } })).status).toBe(400);
  });
});
