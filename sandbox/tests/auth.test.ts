import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ADMIN, VIEWER, startClient, type Client } from "./helpers.js";

let client: Client;
beforeAll(async () => {
  client = await startClient();
});
afterAll(() => client.sandbox.close());

describe("POST /api/auth/login", () => {
  it("answers a token, the user, the companies with role and rights, and the access list", async () => {
    const { status, body } = await client.call("POST", "/api/auth/login", { json: ADMIN });
    expect(status).toBe(200);
    expect(Object.keys(body)).toEqual(["token", "user", "companies", "access"]);
    expect(body.token).toMatch(/^[A-Za-z0-9_-]{40,}$/);
    expect(body.user).toEqual({ id: "1", email: "admin@vesk.dz", username: "Karim Benali", created_at: expect.any(String) });
    expect(body.companies.map((c: { id: string }) => c.id)).toEqual(["1", "2"]);
    for (const company of body.companies) {
      expect(company).toMatchObject({ currency: "DZD", role: "admin", nif: expect.any(String), nis: expect.any(String), rc: expect.any(String), wilaya: expect.any(String) });
      expect(company.permissions).toContain("members:read");
    }
    expect(body.access).toEqual(
      body.companies.map((c: { id: string; role: string; permissions: string[] }) => ({
        company_id: c.id,
        role: c.role,
        permissions: c.permissions,
      })),
    );
  });

  it("hands out a different token at every sign-in", async () => {
    expect(await client.signIn(ADMIN)).not.toBe(await client.signIn(ADMIN));
  });

  // The desktop keeps companies and access in a credential store whose values hold at most 1,280 UTF-16 units.
  it("keeps every sample user's companies and access list small enough for the credential store", async () => {
    for (const user of client.sandbox.app.store.users) {
      const companies = client.sandbox.app.store.companiesFor(user.id);
      expect(JSON.stringify(companies).length).toBeLessThanOrEqual(1280);
      expect(JSON.stringify(client.sandbox.app.store.accessFor(user.id)).length).toBeLessThanOrEqual(1280);
    }
  });

  it.each([
    ["wrong password", { email: "admin@vesk.dz", password: "nope" }, 401, "Invalid email or password"],
    ["unknown user", { email: "nobody@vesk.dz", password: "x" }, 401, "Invalid email or password"],
    ["unauthorized scenario", { email: "unauthorized@sandbox.test", password: "x" }, 401, "Invalid email or password"],
    ["inactive scenario", { email: "inactive@sandbox.test", password: "x" }, 403, "Account is not active"],
    ["rate-limit scenario", { email: "ratelimit@sandbox.test", password: "x" }, 429, "Too many sign-in attempts"],
    ["server-error scenario", { email: "error500@sandbox.test", password: "x" }, 500, "Internal server error"],
    ["password not a string", { email: "admin@vesk.dz", password: 5 }, 400, "email and password must be strings"],
    ["email missing", { password: "Admin2024!" }, 400, "email and password must be strings"],
  ])("%s answers %i {error}", async (_name, creds, status, error) => {
    const answer = await client.call("POST", "/api/auth/login", { json: creds });
    expect(answer.status).toBe(status);
    expect(answer.body).toEqual({ error });
  });

  it("answers 400 for a body that is not JSON", async () => {
    const answer = await client.call("POST", "/api/auth/login", {
      headers: { "Content-Type": "application/json" },
      json: undefined,
    });
    expect(answer.status).toBe(400);
    expect(answer.body.error).toMatch(/empty/);
  });

  it("answers 200 with a body that is not JSON for the bad-body scenario", async () => {
    const answer = await client.call("POST", "/api/auth/login", { json: { email: "badbody@sandbox.test", password: "x" } });
    expect(answer.status).toBe(200);
    expect(() => JSON.parse(answer.text)).toThrow();
  });

  it("delays the slow scenario by the configured time and then signs in", async () => {
    const started = Date.now();
    const answer = await client.call("POST", "/api/auth/login", { json: { email: "slow@sandbox.test", password: "Slow2024!" } });
    expect(answer.status).toBe(200);
    expect(answer.body.token).toEqual(expect.any(String));
    expect(Date.now() - started).toBeGreaterThanOrEqual(290);
  });
});

describe("GET /api/v1/auth/me", () => {
  it("answers the session of a valid token without a token member", async () => {
    const token = await client.signIn(VIEWER);
    const { status, body } = await client.call("GET", "/api/v1/auth/me", { token });
    expect(status).toBe(200);
    expect(Object.keys(body)).toEqual(["user", "companies", "access"]);
    expect(body.user.email).toBe("lecteur@vesk.dz");
    expect(body.access).toEqual([
      { company_id: "1", role: "viewer", permissions: expect.not.arrayContaining(["members:read"]) },
      { company_id: "2", role: "viewer", permissions: expect.any(Array) },
    ]);
  });

  it.each([
    ["no header", {}, "Missing bearer token"],
    ["unknown token", { Authorization: "Bearer not-a-session" }, "Invalid or expired token"],
    ["not a bearer scheme", { Authorization: "Basic YWRtaW46eA==" }, "Missing bearer token"],
    ["empty bearer", { Authorization: "Bearer " }, "Missing bearer token"],
  ])("answers 401 for %s", async (_name, headers, error) => {
    const answer = await client.call("GET", "/api/v1/auth/me", { headers });
    expect(answer.status).toBe(401);
    expect(answer.body).toEqual({ error });
  });
});
