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

  it("is cleared by a reset", async () => {
    await client.call("POST", "/__sandbox/scenario", { json: { fail_next: { method: "GET", path: TAGS, status: 503 } } });
    await client.call("POST", "/__sandbox/reset");
    expect((await client.call("GET", TAGS, { token })).status).toBe(200);
  });

  it.each([[{ method: "GET", path: TAGS, status: 200 }], [{ method: "GET", status: 500 }], ["x"]])("refuses %j", async (rule) => {
    expect((await client.call("POST", "/__sandbox/scenario", { json: { fail_next: rule } })).status).toBe(400);
  });
});
