import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ACCOUNTANT, ADMIN, VIEWER, startClient, type Client } from "./helpers.js";

let client: Client;
const tokens: Record<string, string> = {};
beforeAll(async () => {
  client = await startClient();
  tokens.admin = await client.signIn(ADMIN);
  tokens.accountant = await client.signIn(ACCOUNTANT);
  tokens.viewer = await client.signIn(VIEWER);
});
afterAll(() => client.sandbox.close());

describe("company scope", () => {
  // The accountant belongs to company 1 only; "99" does not exist and must answer like a foreign company.
  it.each([
    ["/api/v1/companies/2/members"],
    ["/api/v1/companies/2/dms/tags"],
    ["/api/v1/companies/2/dms/documents"],
    ["/api/v1/companies/2/dms/documents/7"],
    ["/api/v1/companies/99/dms/clients"],
  ])("refuses %s to a user outside the company", async (path) => {
    const answer = await client.call("GET", path, { token: tokens.accountant });
    expect(answer.status).toBe(403);
    expect(answer.body).toEqual({ error: "Access denied: not a member of this company" });
  });

  it.each([["GET", "/api/v1/companies/1/dms/tags"], ["POST", "/api/v1/companies/1/dms/documents"], ["GET", "/api/v1/companies"]])(
    "answers 401 to %s %s without a token",
    async (method, path) => {
      const answer = await client.call(method, path);
      expect(answer.status).toBe(401);
      expect(answer.body.error).toEqual(expect.any(String));
    },
  );

  it("lists only the caller's companies", async () => {
    const answer = await client.call("GET", "/api/v1/companies", { token: tokens.accountant });
    expect(answer.body.map((c: { id: string; name: string }) => [c.id, c.name])).toEqual([["1", "SARL Atlas Distribution"]]);
  });

  it.each([
    ["GET", "/api/v1/nothing/here", 404],
    ["PUT", "/api/v1/companies/1/dms/tags", 405],
  ])("answers %s %s with %i and an error text", async (method, path, status) => {
    const answer = await client.call(method, path, { token: tokens.admin });
    expect(answer.status).toBe(status);
    expect(answer.body.error).toEqual(expect.any(String));
  });
});

describe("GET /companies/:id/members", () => {
  it("answers one row per member with user_id, username, email and role_name", async () => {
    const answer = await client.call("GET", "/api/v1/companies/1/members", { token: tokens.accountant });
    expect(answer.status).toBe(200);
    expect(answer.body).toContainEqual({ user_id: "1", username: "Karim Benali", email: "admin@vesk.dz", role_name: "admin" });
    expect(answer.body).toContainEqual({ user_id: "3", username: "Yacine Mansouri", email: "lecteur@vesk.dz", role_name: "viewer" });
    expect(answer.body.every((m: { user_id: string }) => ["1", "2", "3", "4"].includes(m.user_id))).toBe(true);
  });

  it("refuses a member without members:read", async () => {
    const answer = await client.call("GET", "/api/v1/companies/1/members", { token: tokens.viewer });
    expect(answer.status).toBe(403);
    expect(answer.body).toEqual({ error: "Permission denied: members:read" });
  });
});

describe("GET /companies/:id and /companies/:id/roles", () => {
  it("answers the company with the caller's role, and the roles with their rights", async () => {
    const company = await client.call("GET", "/api/v1/companies/2", { token: tokens.viewer });
    expect(company.body).toMatchObject({ id: "2", name: "EURL Oran Agro Services", role: "viewer", currency: "DZD" });
    const roles = await client.call("GET", "/api/v1/companies/1/roles", { token: tokens.viewer });
    expect(roles.body.map((r: { name: string }) => r.name)).toEqual(["admin", "accountant", "viewer"]);
    expect(roles.body[0].permissions).toContain("members:read");
  });
});
