import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ACCOUNTANT, ADMIN, VIEWER, startClient, type Client } from "./helpers.js";

let client: Client;
let admin: string;
let viewer: string;
let accountant: string;
const c1 = "/api/v1/companies/1";
const c2 = "/api/v1/companies/2";
const SETIF = "b0c1e000-0000-4000-8000-000000000001";
const BLIDA = "b0c1e000-0000-4000-8000-000000000008";

beforeAll(async () => {
  client = await startClient();
  admin = await client.signIn(ADMIN);
  viewer = await client.signIn(VIEWER);
  accountant = await client.signIn(ACCOUNTANT);
});
afterAll(() => client.sandbox.close());
beforeEach(() => client.call("POST", "/__sandbox/reset"));

const get = (path: string, token = admin) => client.call("GET", path, { token });
const send = (method: string, path: string, json?: unknown, token = admin) => client.call(method, path, { token, json });

interface Row {
  account_num: string;
  class: number;
  total_debit: number;
  total_credit: number;
  solde_debit: number;
  solde_credit: number;
}
interface Movement {
  date: string;
  debit: number;
  credit: number;
  running_balance: number;
}

describe("trial balance", () => {
  it("sums the seed's movements, both sides equal, one row per account with lines", async () => {
    const { body } = await get(`${c1}/trial-balance?`);
    expect(body.accounts).toHaveLength(15);
    expect(body.totals.total_debit).toBe(6_257_750);
    expect(body.totals.total_credit).toBe(6_257_750);
    expect(body.is_balanced).toBe(true);
    const rows = body.accounts as Row[];
    const classSix = rows.filter((r) => r.class === 6).reduce((s, r) => s + r.total_debit, 0);
    expect(classSix).toBe(765_000);
    expect(rows.find((r) => r.account_num === "2815")).toMatchObject({ class: 2, solde_credit: 60_000 });
    for (const r of rows) expect(r.solde_debit - r.solde_credit).toBeCloseTo(r.total_debit - r.total_credit, 2);
  });

  it("takes only lines dated on or before the date", async () => {
    const { body } = await get(`${c1}/trial-balance?date=2025-12-31&leaf=true`);
    expect(body.totals.total_debit).toBe(5_276_000);
    expect(body.totals.total_credit).toBe(5_276_000);
  });

  it("lists a parent account's aggregate beside the own rows when asked, totals over the own rows", async () => {
    await send("POST", `${c1}/accounts`, { num: "445", name: "État, taxes sur le chiffre d'affaires" });
    const own = (await get(`${c1}/trial-balance?leaf=true`)).body;
    const all = (await get(`${c1}/trial-balance?leaf=false`)).body;
    const rows = all.accounts as (Row & { is_aggregate: boolean })[];
    const parent = rows.find((r) => r.account_num === "445")!;
    const children = rows.filter((r) => r.account_num !== "445" && r.account_num.startsWith("445"));
    expect(parent.is_aggregate).toBe(true);
    expect(children.map((r) => [r.account_num, r.is_aggregate])).toEqual([["4456", false], ["4457", false]]);
    expect(parent.total_debit).toBe(children.reduce((s, r) => s + r.total_debit, 0));
    expect(parent.total_credit).toBe(children.reduce((s, r) => s + r.total_credit, 0));
    expect(own.accounts.some((r: Row) => r.account_num === "445")).toBe(false);
    expect(all.totals).toEqual(own.totals);
  });

  it("keeps a parent account's own postings once a sub-account has postings", async () => {
    const entry = { date: "2026-06-01", label: "Facture", lines: [
      { account_num: "606", debit: 10_000, credit: 0, tier_id: null, label: null, sort_order: 0 },
      { account_num: "401001", debit: 0, credit: 10_000, tier_id: null, label: null, sort_order: 1 },
    ] };
    expect((await send("POST", `${c1}/entries`, entry)).status).toBe(201);
    for (const leaf of ["true", "false"]) {
      const { body } = await get(`${c1}/trial-balance?leaf=${leaf}`);
      expect(body.totals).toMatchObject({ total_debit: 6_267_750, total_credit: 6_267_750 });
      expect(body.is_balanced).toBe(true);
      const own = (body.accounts as (Row & { is_aggregate: boolean })[]).filter((r) => r.account_num === "401" && !r.is_aggregate);
      expect(own).toEqual([expect.objectContaining({ total_debit: 595_000, total_credit: 981_750 })]);
    }
  });

  it("takes the movements from `from` to `date`", async () => {
    const { body } = await get(`${c1}/trial-balance?from=2026-01-01&date=2026-12-31`);
    const sales = (body.accounts as Row[]).filter((r) => r.account_num.startsWith("70"));
    expect(sales.map((r) => [r.account_num, r.total_credit])).toEqual([["700", 100_000], ["706", 200_000]]);
    expect(body.totals.total_debit).toBe(6_257_750 - 5_276_000);
  });

  it("keeps the cents of company 2's large amounts", async () => {
    const { body } = await get(`${c2}/trial-balance`);
    const bank = (body.accounts as Row[]).find((r) => r.account_num === "512")!;
    expect(bank.total_debit).toBe(124_256_789.12);
    expect(bank.total_credit).toBe(1_234.56);
    expect(body.is_balanced).toBe(true);
  });

  it.each(["?date=31/12/2025", "?from=2026", "?leaf=maybe"])("refuses %s", async (query) => {
    expect((await get(`${c1}/trial-balance${query}`)).status).toBe(400);
  });
});

describe("account ledger", () => {
  it("gives account 512's movements with a running balance from the opening", async () => {
    const { body } = await get(`${c1}/ledger/512`);
    expect(body).toMatchObject({
      account_num: "512",
      account_name: "Banques comptes courants",
      opening_balance: 0,
      total_debit: 3_071_000,
      total_credit: 775_000,
      closing_balance: 2_296_000,
      movement_count: 5,
    });
    const moves = body.movements as Movement[];
    expect(moves.at(-1)!.running_balance).toBe(body.closing_balance);
    expect(body.movements[0]).toMatchObject({ entry_ref: "OD-2025-001", tier_name: "Banque du Tell Agence Alger-Centre", counterparts: [{ num: "101" }] });
  });

  it("moves lines before `from` into the opening and drops lines after `to`", async () => {
    const { body } = await get(`${c1}/ledger/512?from=2025-05-01&to=2025-12-31`);
    expect(body.opening_balance).toBe(2_000_000 + 833_000 - 595_000);
    expect(body.movements.map((m: Movement) => m.date)).toEqual(["2025-07-02"]);
    expect(body.closing_balance).toBe(body.opening_balance + body.total_debit - body.total_credit);
    expect(body.movements[0].running_balance).toBe(body.closing_balance);
  });

  it("holds for every account of the seed: closing = opening + debit − credit = last running balance", async () => {
    const rows = (await get(`${c1}/trial-balance`)).body.accounts as Row[];
    for (const { account_num } of rows) {
      const { body } = await get(`${c1}/ledger/${account_num}?from=2026-01-01`);
      expect(body.closing_balance).toBeCloseTo(body.opening_balance + body.total_debit - body.total_credit, 2);
      if (body.movements.length) expect(body.movements.at(-1).running_balance).toBe(body.closing_balance);
    }
  });

  it("answers an empty ledger for an account without lines", async () => {
    const answer = await get(`${c1}/ledger/106`);
    expect(answer.status).toBe(200);
    expect(answer.body).toMatchObject({ movement_count: 0, movements: [], closing_balance: 0, account_name: "Réserves" });
  });
});

describe("third parties", () => {
  it("creates a customer with the type's account and a UUID, and refuses a taken reference", async () => {
    const created = await send("POST", `${c1}/tiers`, { ref_code: "004", name: "Tlemcen Textiles", tier_type_id: "1", is_active: true });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ account_num: "411004", ref_code: "004" });
    expect(created.body.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(created.body.created_at).toEqual(expect.any(String));
    const again = await send("POST", `${c1}/tiers`, { ref_code: "004", name: "Autre", tier_type_id: "1" });
    expect(again.status).toBe(409);
    expect(again.body.error).toContain("004");
    expect((await send("POST", `${c1}/tiers`, { ref_code: "004", name: "Autre", tier_type_id: "2" })).status).toBe(201);
  });

  it("refuses to delete a third party with movements and deletes one without", async () => {
    expect((await send("DELETE", `${c1}/tiers/${SETIF}`)).status).toBe(409);
    expect((await send("DELETE", `${c1}/tiers/${BLIDA}`)).status).toBe(204);
    expect((await get(`${c1}/tiers`)).body.some((t: { id: string }) => t.id === BLIDA)).toBe(false);
  });

  it("gives a third party's lines with the entry's reference and label", async () => {
    const { body } = await get(`${c1}/tiers/${SETIF}/ledger`);
    expect(body).toHaveLength(3);
    expect(body[0]).toMatchObject({ date: "2025-03-15", ref: "FA-2025-0031", account_num: "411", account_name: "Clients", debit: 833_000 });
  });

  it("lists every third party of the type, zero rows included, each equal to its ledger's sums", async () => {
    const { body } = await get(`${c1}/tiers-balance?tier_type_id=1`);
    expect(body.map((r: { ref_code: string }) => r.ref_code).sort()).toEqual(["001", "002", "003"]);
    expect(body.find((r: { tier_id: string }) => r.tier_id === SETIF)).toMatchObject({
      total_debit: 952_000,
      total_credit: 833_000,
      solde_debit: 119_000,
      solde_credit: 0,
      account_num: "411001",
    });
    expect(body.find((r: { tier_id: string }) => r.tier_id === BLIDA)).toMatchObject({ total_debit: 0, total_credit: 0 });
    for (const row of body) {
      const lines = (await get(`${c1}/tiers/${row.tier_id}/ledger`)).body as Movement[];
      expect(row.total_debit).toBe(lines.reduce((s, l) => s + l.debit, 0));
      expect(row.total_credit).toBe(lines.reduce((s, l) => s + l.credit, 0));
    }
  });
});

describe("tier types", () => {
  it("creates a type, keeps its English name through an update and deletes it", async () => {
    const created = await send("POST", `${c1}/tier-types`, { code: "PR", name: "Prestataires", color: "#0891b2", default_account: "" });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ code: "PR", default_account: "486", is_system: false });
    expect((await send("POST", `${c1}/tier-types`, { code: "PR", name: "Doublon", color: "#000000", default_account: "" })).status).toBe(409);
    const id = created.body.id as string;
    const patched = await send("PATCH", `${c1}/tier-types/${id}`, { name_en: "Providers" });
    expect(patched.body.name_en).toBeNull();
    await send("PATCH", `${c1}/tier-types/1`, { code: "CLT", name: "Clients locaux", color: "#2563eb", default_account: "411" });
    expect((await get(`${c1}/tier-types`)).body[0]).toMatchObject({ name: "Clients locaux", name_en: "Customers" });
    expect((await send("DELETE", `${c1}/tier-types/${id}`)).status).toBe(204);
  });

  it.each([
    ["PATCH", "/tier-types/1", { code: "CLI" }, 409],
    ["PATCH", "/tier-types/1", { default_account: "412" }, 409],
    ["DELETE", "/tier-types/1", undefined, 409],
    ["PATCH", "/tier-types/999", { name: "X" }, 404],
  ])("refuses %s %s %j", async (method, path, json, status) => {
    expect((await send(method, `${c1}${path}`, json)).status).toBe(status);
  });

  it("refuses to delete a type that still has third parties", async () => {
    const type = (await send("POST", `${c1}/tier-types`, { code: "AS", name: "Associés", color: "#6b7280", default_account: "455" })).body;
    await send("POST", `${c1}/tiers`, { ref_code: "001", name: "Karim Benali", tier_type_id: type.id });
    const answer = await send("DELETE", `${c1}/tier-types/${type.id}`);
    expect(answer.status).toBe(409);
    expect(answer.body.error).toEqual(expect.any(String));
  });
});

describe("chart of accounts", () => {
  it("creates an account and merges an update", async () => {
    const created = await send("POST", `${c1}/accounts`, { num: "4011", name: "Fournisseurs locaux", name_ar: "", name_en: null, tier_types: null });
    expect(created.status).toBe(201);
    expect(created.body).toEqual({ num: "4011", name: "Fournisseurs locaux", name_ar: null, name_en: null, tier_types: null });
    const patched = await send("PATCH", `${c1}/accounts/4011`, { name_en: "Local suppliers", tier_types: ["2"] });
    expect(patched.body).toMatchObject({ name: "Fournisseurs locaux", name_en: "Local suppliers", tier_types: ["2"] });
  });

  it.each([
    ["POST", "/accounts", { num: "40A", name: "X" }, 400],
    ["POST", "/accounts", { num: "", name: "X" }, 400],
    ["POST", "/accounts", { num: "4011", name: "   " }, 400],
    ["POST", "/accounts", { num: "512", name: "Doublon" }, 409],
    ["PATCH", "/accounts/999", { name: "X" }, 404],
  ])("refuses %s %s %j", async (method, path, json, status) => {
    const answer = await send(method, `${c1}${path}`, json);
    expect(answer.status).toBe(status);
    expect(answer.body.error).toEqual(expect.any(String));
  });
});

describe("fiscal years", () => {
  it("lists the newest first, creates one and closes it once", async () => {
    const created = await send("POST", `${c1}/fiscal-years`, { year: 2031, start_date: "2031-01-01", end_date: "2031-12-31" });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ year: 2031, status: "open", closed_at: null });
    expect((await get(`${c1}/fiscal-years`)).body.map((y: { year: number }) => y.year)).toEqual([2031, 2026, 2025]);
    const closed = await client.call("POST", `${c1}/fiscal-years/${created.body.id}/close`, { token: admin });
    expect(closed.body.status).toBe("closed");
    expect(Date.parse(closed.body.closed_at)).not.toBeNaN();
    const again = await send("POST", `${c1}/fiscal-years/${created.body.id}/close`, {});
    expect(again.status).toBe(409);
  });

  it.each([
    [{ year: 2026, start_date: "2026-01-01", end_date: "2026-12-31" }, 409],
    [{ year: "2030", start_date: "2030-01-01", end_date: "2030-12-31" }, 400],
    [{ year: 1899, start_date: "1899-01-01", end_date: "1899-12-31" }, 400],
    [{ year: 2030, start_date: "2030-02-30", end_date: "2030-12-31" }, 400],
    [{ year: 2030, start_date: "2030-12-31", end_date: "2030-01-01" }, 400],
  ])("refuses %j with %i", async (body, status) => {
    const answer = await send("POST", `${c1}/fiscal-years`, body);
    expect(answer.status).toBe(status);
    expect(answer.body.error).toEqual(expect.any(String));
  });
});

describe("rights", () => {
  it.each([
    ["POST", "/accounts", { num: "4012", name: "X" }],
    ["PATCH", "/accounts/512", { name: "X" }],
    ["POST", "/tier-types", { code: "XX", name: "Xx", color: "#000000", default_account: "" }],
    ["DELETE", `/tiers/${BLIDA}`, undefined],
    ["POST", "/fiscal-years", { year: 2030, start_date: "2030-01-01", end_date: "2030-12-31" }],
  ])("the viewer may not %s %s", async (method, path, json) => {
    expect((await send(method, `${c1}${path}`, json, viewer)).status).toBe(403);
  });

  it("the accountant creates but may not update", async () => {
    expect((await send("POST", `${c1}/accounts`, { num: "4012", name: "X" }, accountant)).status).toBe(201);
    expect((await send("PATCH", `${c1}/accounts/4012`, { name: "Y" }, accountant)).status).toBe(403);
  });

  it("the viewer reads the books", async () => {
    expect((await get(`${c1}/ledger/512`, viewer)).status).toBe(200);
  });

  it("answers a PATCH preflight from the app", async () => {
    const answer = await client.call("OPTIONS", `${c1}/accounts/512`, {
      headers: { Origin: "vesk://localhost", "Access-Control-Request-Method": "PATCH" },
    });
    expect(answer.status).toBe(204);
    expect(answer.headers.get("access-control-allow-methods")).toContain("PATCH");
  });
});
