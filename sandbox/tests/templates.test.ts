import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ACCOUNTANT, ADMIN, VIEWER, startClient, type Client } from "./helpers.js";

let client: Client;
let admin: string;
const base = "/api/v1/companies/1";

beforeAll(async () => {
  client = await startClient();
  admin = await client.signIn(ADMIN);
});
afterAll(() => client.sandbox.close());
beforeEach(() => client.call("POST", "/__sandbox/reset"));

const call = (method: string, path: string, json?: unknown, token = admin) => client.call(method, `${base}${path}`, { token, json });
const line = (account_num: string, side: string, is_input: boolean, expr: string | null = null) => ({
  account_num,
  side,
  is_input,
  expr,
  label_override: null,
  sort_order: 0,
});
const template = (lines: unknown[], extra: Record<string, unknown> = {}) => ({
  name: "Achat",
  description: null,
  icon: "📦",
  template_type: "buy",
  lines,
  ...extra,
});
const purchase = [line("600", "debit", true), line("4456", "debit", false, "Amt(600) * _tva20"), line("401", "credit", false, "@rest")];

describe("entry templates", () => {
  it("seeds a purchase with Algerian VAT and keeps create, update and delete", async () => {
    const seeded = (await call("GET", "/templates")).body;
    expect(seeded).toHaveLength(1);
    expect(seeded[0].lines.map((l: { account_num: string; expr: string | null }) => [l.account_num, l.expr])).toEqual([
      ["600", null],
      ["4456", "Amt(600) * 0.19"],
      ["401", "@rest"],
    ]);
    const created = await call("POST", "/templates", template(purchase));
    expect(created.status).toBe(201);
    const id = created.body.id as string;
    const patched = await call("PATCH", `/templates/${id}`, { ...template(purchase), id, name: "Achat TTC" });
    expect(patched.body).toMatchObject({ id, name: "Achat TTC" });
    expect((await call("DELETE", `/templates/${id}`)).status).toBe(204);
    expect((await call("GET", "/templates")).body).toHaveLength(1);
    expect((await call("PATCH", `/templates/${id}`, template(purchase))).status).toBe(404);
  });

  it.each([
    ["a blank name", template(purchase, { name: " " })],
    ["no lines", template([])],
    ["no input line", template([line("4456", "debit", false, "1"), line("401", "credit", false, "@rest")])],
    ["a formula line without expression", template([line("600", "debit", true), line("401", "credit", false, " ")])],
    ["an account not in the chart", template([line("999", "debit", true)])],
  ])("refuses %s", async (_name, body) => {
    expect((await call("POST", "/templates", body)).status).toBe(400);
  });

  it("follows the roles' template rights", async () => {
    const viewer = await client.signIn(VIEWER);
    const accountant = await client.signIn(ACCOUNTANT);
    expect((await call("GET", "/templates", undefined, viewer)).status).toBe(200);
    expect((await call("POST", "/templates", template(purchase), viewer)).body).toEqual({ error: "Permission denied: templates:create" });
    const created = await call("POST", "/templates", template(purchase), accountant);
    expect(created.status).toBe(201);
    expect((await call("DELETE", `/templates/${created.body.id}`, undefined, accountant)).status).toBe(403);
  });
});

describe("variables", () => {
  it("bulk adds and updates, and deletes nothing", async () => {
    const before = (await call("GET", "/variables")).body as { name: string }[];
    const saved = await call("POST", "/variables/bulk", {
      variables: [
        { name: "_tva19", value: 0.2, description: null },
        { name: "_net", value: 0.77, description: null },
      ],
    });
    expect(saved.status).toBe(200);
    const after = (await call("GET", "/variables")).body as { name: string; value: number }[];
    expect(after).toHaveLength(before.length + 1);
    expect(after.find((v) => v.name === "_tva19")!.value).toBe(0.2);
  });

  it.each([
    ["a bad name", { variables: [{ name: "tva", value: 1, description: null }] }],
    ["a value that is no number", { variables: [{ name: "_x", value: "0.2abc", description: null }] }],
    ["two of one name", { variables: [{ name: "_x", value: 1, description: null }, { name: "_x", value: 2, description: null }] }],
  ])("bulk refuses %s", async (_name, body) => {
    expect((await call("POST", "/variables/bulk", body)).status).toBe(400);
  });

  it("creates, patches and deletes one by name", async () => {
    expect((await call("POST", "/variables", { name: "_k", value: 3, description: null })).status).toBe(201);
    expect((await call("PATCH", "/variables/_k", { value: 4 })).body.value).toBe(4);
    expect((await call("DELETE", "/variables/_k")).status).toBe(204);
    expect((await call("DELETE", "/variables/_k")).status).toBe(404);
  });
});
