import { Agent, request } from "node:http";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startClient, type Client } from "./helpers.js";

let client: Client;
beforeAll(async () => {
  client = await startClient();
});
afterAll(() => client.sandbox.close());

function get(agent: Agent, path: string): Promise<{ status: number; keepAlive: string | undefined; reused: boolean }> {
  return new Promise((resolve, reject) => {
    const req = request(client.sandbox.url + path, { agent }, (res) => {
      res.resume();
      res.on("end", () => resolve({ status: res.statusCode ?? 0, keepAlive: res.headers["keep-alive"] as string | undefined, reused: req.reusedSocket }));
    });
    req.on("error", reject);
    req.end();
  });
}

describe("connections", () => {
  it("keeps a connection open for the next request and announces no idle time of its own to race", async () => {
    const agent = new Agent({ keepAlive: true, maxSockets: 1 });
    try {
      const first = await get(agent, "/api/v1/companies");
      const second = await get(agent, "/api/v1/companies");
      expect(first).toEqual({ status: 401, keepAlive: undefined, reused: false });
      expect(second).toEqual({ status: 401, keepAlive: undefined, reused: true });
    } finally {
      agent.destroy();
    }
  });
});
