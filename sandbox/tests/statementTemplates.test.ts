import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ADMIN, startClient, type Client } from "./helpers.js";

let client: Client;
let token: string;
const base = "/api/v1/companies/1/statement-templates";
const row = (label: string, sort_order: number, extra: Record<string, unknown> = {}) => ({
  label,
  formula: "",
  color: "#2563eb",
  is_total: false,
  indent_level: 0,
  sort_order,
  ...extra,
});

beforeAll(async () => {
  client = await startClient();
  token = await client.signIn(ADMIN);
});
afterAll(() => client.sandbox.close());
beforeEach(() => client.call("POST", "/__sandbox/reset"));

const call = (method: string, path: string, json?: unknown) => client.call(method, path, { token, json });

describe("statement templates", () => {
  it("keeps one seeded template for company 1 and none for company 2", async () => {
    const list = await call("GET", base);
    expect(list.body).toHaveLength(1);
    expect(list.body[0]).toMatchObject({ report_type: "G50", rows: expect.any(Array) });
    expect((await call("GET", "/api/v1/companies/2/statement-templates")).body).toEqual([]);
  });

  it("creates, renames, replaces rows and deletes; reset restores the seed", async () => {
    const created = await call("POST", base, {
      name: "Mon bilan",
      report_type: "BILAN",
      rows: [row("ACTIF", 0), row("Banques", 1, { formula: "@solde(51*)", indent_level: 1 })],
      company_id: "1",
    });
    expect(created.status).toBe(201);
    const id = created.body.id as string;
    expect((await call("PUT", `${base}/${id}`, { name: "Bilan 2026", report_type: "BILAN" })).status).toBe(200);
    expect((await call("PUT", `${base}/${id}/rows`, [row("PASSIF", 0)])).status).toBe(200);
    const read = await call("GET", `${base}/${id}`);
    expect(read.body).toMatchObject({ id, name: "Bilan 2026", rows: [{ label: "PASSIF" }] });
    expect((await call("GET", `${base}?report_type=TCR`)).body).toEqual([]);
    expect((await call("GET", "/api/v1/companies/2/statement-templates/" + id)).status).toBe(404);
    expect((await call("DELETE", `${base}/${id}`)).status).toBe(204);
    expect((await call("GET", `${base}/${id}`)).status).toBe(404);
    await call("DELETE", `${base}/501`);
    await client.call("POST", "/__sandbox/reset");
    expect((await call("GET", base)).body.map((t: { id: string }) => t.id)).toEqual(["501"]);
  });

  it.each([
    ["another company's id", { company_id: "2" }],
    ["no company id", { company_id: undefined }],
    ["a row without a key", { rows: [{ label: "A", formula: "", color: "#000000", is_total: false, indent_level: 0 }] }],
    ["an indent of 2", { rows: [row("A", 0, { indent_level: 2 })] }],
    ["a colour that is not #rrggbb", { rows: [row("A", 0, { color: "red" })] }],
    ["a blank name", { name: " " }],
  ])("refuses %s", async (_name, change) => {
    const answer = await call("POST", base, { name: "T", report_type: "G50", rows: [], company_id: "1", ...change });
    expect(answer.status).toBe(400);
  });

  it("refuses bad rows on replacement and leaves the old ones", async () => {
    const answer = await call("PUT", `${base}/501/rows`, [row("A", 0, { is_total: "yes" })]);
    expect(answer.status).toBe(400);
    expect((await call("GET", `${base}/501`)).body.rows).toHaveLength(6);
  });
});
