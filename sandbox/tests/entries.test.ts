import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ACCOUNTANT, ADMIN, VIEWER, startClient, type Client } from "./helpers.js";

let client: Client;
let admin: string;
const base = "/api/v1/companies/1/entries";
const SUPPLIER = "b0c1e000-0000-4000-8000-000000000003";

beforeAll(async () => {
  client = await startClient();
  admin = await client.signIn(ADMIN);
});
afterAll(() => client.sandbox.close());
beforeEach(() => client.call("POST", "/__sandbox/reset"));

const get = (query: string, token = admin) => client.call("GET", `${base}?${query}`, { token });
const post = (json: unknown, token = admin) => client.call("POST", base, { token, json });
const line = (account_num: string, debit: number, credit: number, tier_id: string | null = null) => ({
  account_num,
  debit,
  credit,
  tier_id,
  label: null,
  sort_order: 0,
});
const entry = (lines: unknown[], extra: Record<string, unknown> = {}) => ({ date: "2026-03-15", label: "Timbres", lines, dms_refs: [], ...extra });

describe("listing entries", () => {
  it("pages newest first, with totals, chart names and third-party names", async () => {
    const first = await get("page=1&limit=10");
    expect(first.body).toMatchObject({ page: 1, limit: 10, total: 13 });
    expect(first.body.data).toHaveLength(10);
    expect(first.body.data[0].date).toBe("2026-12-01");
    const last = await get("page=2&limit=10");
    expect(last.body.data.map((e: { label: string }) => e.label).at(-1)).toBe("Apport en capital");
    const opening = last.body.data.at(-1);
    expect(opening).toMatchObject({ total_debit: 2000000, total_credit: 2000000, created_by: "1" });
    expect(opening.lines[0]).toMatchObject({ id: expect.any(String), account_name: "Banques comptes courants", tier_name: expect.any(String) });
    expect(opening.lines[1].tier_name).toBe("");
  });

  it.each([
    ["entry_type=payment", 4],
    ["from=2026-03-01&to=2026-03-31", 1],
    ["from=2025-01-02&to=2025-01-02", 1],
    ["search=soummam", 2],
    ["search=FA-2026-0042", 1],
    ["search=4456", 3],
    ["search=595000", 2],
    ["search=595%20000%2C00", 2],
    ["search=zzz", 0],
    ["entry_type=payment&search=soummam", 1],
  ])("%s matches %s", async (query, total) => {
    expect((await get(`page=1&limit=50&${query}`)).body.total).toBe(total);
  });

  it("keeps the limit between 1 and 500 and refuses a page that is no number", async () => {
    expect((await get("page=1&limit=9999")).body.limit).toBe(500);
    expect((await get("page=1&limit=0")).body.limit).toBe(1);
    expect((await get("page=x")).status).toBe(400);
  });
});

describe("posting an entry", () => {
  it("stores a manual entry with cents, its author and no reference", async () => {
    const created = await post(entry([line("626", 100.5, 0), line("530", 0, 100.5)]));
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ entry_type: "manual", ref_code: null, created_by: "1", total_debit: 100.5, total_credit: 100.5 });
    const listed = (await get("page=1&limit=10&search=Timbres")).body.data;
    expect(listed).toHaveLength(1);
    expect(listed[0].lines.map((l: { account_num: string; debit: number; credit: number }) => [l.account_num, l.debit, l.credit])).toEqual([
      ["626", 100.5, 0],
      ["530", 0, 100.5],
    ]);
    expect((await get("page=1&limit=10")).body.total).toBe(14);
  });

  it("keeps a quick entry's type, a supplier and an image entry's document", async () => {
    const created = await post(
      entry([line("600", 1000, 0), line("4456", 190, 0), line("401", 0, 1190, SUPPLIER)], { entry_type: "buy", ref_code: null, dms_ref_id: "d1" }),
    );
    expect(created.status).toBe(201);
    expect(created.body.entry_type).toBe("buy");
    expect(created.body.lines[2].tier_name).toBe("Soummam Agro Négoce");
    expect(created.body.dms_refs).toEqual([expect.objectContaining({ id: "d1" })]);
  });

  it("finds each entry by the form it was written with, whatever type it stores", async () => {
    const lines = [line("626", 10, 0), line("530", 0, 10)];
    const labels = async (type: string) => (await get(`page=1&limit=50&entry_type=${type}`)).body.data.map((e: { label: string }) => e.label);
    const seedManual = (await labels("manual")).length;
    const seedBuy = (await labels("buy")).length;
    await post(entry(lines, { label: "Par image", entry_type: "achat", entry_source: "ai" }));
    await post(entry(lines, { label: "Par modèle", entry_type: "buy", entry_source: "quick" }));
    await post(entry(lines, { label: "Modèle sans type", entry_type: "manual", entry_source: "quick" }));
    await post(entry(lines, { label: "À la main", entry_source: "manual" }));
    expect(await labels("ai")).toEqual(["Par image"]);
    expect(await labels("quick")).toEqual(["Modèle sans type", "Par modèle"]);
    // The seed's manual entries carry no form: their type says it.
    expect(seedManual).toBeGreaterThan(0);
    expect(await labels("manual")).toHaveLength(seedManual + 1);
    expect(await labels("manual")).not.toContain("Modèle sans type");
    expect(await labels("buy")).toHaveLength(seedBuy + 1);
    expect((await post(entry(lines, { entry_source: "robot" }))).status).toBe(400);
  });

  it.each([
    ["a blank label", entry([line("626", 1, 0), line("530", 0, 1)], { label: "  " }), "label"],
    ["no lines", entry([]), "line"],
    ["an account not in the chart", entry([line("999", 1, 0), line("530", 0, 1)]), "999"],
    ["a sample third party", entry([line("401", 1, 0, "F001"), line("530", 0, 1)]), "F001"],
    ["three decimals", entry([line("626", 1.005, 0), line("530", 0, 1.005)]), "decimals"],
    ["unequal totals", entry([line("626", 101, 0), line("530", 0, 100.5)]), "unbalanced"],
    ["a bad date", entry([line("626", 1, 0), line("530", 0, 1)], { date: "15/03/2026" }), "date"],
  ])("refuses %s", async (_name, body, word) => {
    const answer = await post(body);
    expect(answer.status).toBe(400);
    expect(answer.body.error).toContain(word);
    expect((await get("page=1&limit=1")).body.total).toBe(13);
  });

  it("needs the right to create entries", async () => {
    const viewer = await client.signIn(VIEWER);
    const answer = await post(entry([line("626", 1, 0), line("530", 0, 1)]), viewer);
    expect(answer).toMatchObject({ status: 403, body: { error: "Permission denied: entries:create" } });
    expect((await get("page=1&limit=1", viewer)).status).toBe(200);
  });
});

describe("one entry", () => {
  // Entry 10 is dated in 2026, an open year.
  it("reads, validates, reverses and deletes", async () => {
    const accountant = await client.signIn(ACCOUNTANT);
    expect((await client.call("GET", `${base}/10`, { token: accountant })).body.label).toContain("électricité");
    expect((await client.call("POST", `${base}/10/validate`, { token: accountant })).body.status).toBe("validated");
    const reversed = await client.call("POST", `${base}/10/reverse`, { token: admin, json: {} });
    expect(reversed.status).toBe(201);
    expect(reversed.body.lines[0]).toMatchObject({ account_num: "606", debit: 0, credit: 25000 });
    expect((await client.call("DELETE", `${base}/10`, { token: accountant })).status).toBe(403);
    expect((await client.call("DELETE", `${base}/10`, { token: admin })).status).toBe(204);
    expect((await client.call("GET", `${base}/10`, { token: admin })).status).toBe(404);
  });
});

describe("an entry's and a reversal's date", () => {
  it.each([["15/12/2026"], ["2026-02-30"], ["2026-13-01"], [""], [20260215]])("refuses %j and stores nothing", async (date) => {
    const before = (await get("page=1&limit=500")).body.data;
    const reversal = await client.call("POST", `${base}/10/reverse`, { token: admin, json: { date } });
    const created = await post(entry([line("626", 10, 0), line("530", 0, 10)], { date }));
    for (const answer of [reversal, created]) expect(answer).toMatchObject({ status: 400, body: { error: "date must be YYYY-MM-DD" } });
    expect((await get("page=1&limit=500")).body.data).toEqual(before);
  });

  it("takes the original's date when none is sent, and the one sent otherwise", async () => {
    const dates = await Promise.all(
      [{}, { date: null }, { date: "2026-02-20" }].map(async (json) => (await client.call("POST", `${base}/10/reverse`, { token: admin, json })).body.date),
    );
    expect(dates).toEqual(["2026-02-14", "2026-02-14", "2026-02-20"]);
  });
});

describe("a closed fiscal year", () => {
  // The seed closes 2025 and keeps 2026 open; entry 2 is dated 2025-02-10, entry 10 2026-02-14.
  const balanced = [line("626", 10, 0), line("530", 0, 10)];
  const send = (method: string, path: string, json?: unknown) => client.call(method, `${base}${path}`, { token: admin, json });

  it.each([
    ["creating an entry dated 2025-06-15", 409, () => send("POST", "", entry(balanced, { date: "2025-06-15" }))],
    ["creating an entry dated 2025-12-31", 409, () => send("POST", "", entry(balanced, { date: "2025-12-31" }))],
    ["creating an entry dated 2026-01-01", 201, () => send("POST", "", entry(balanced, { date: "2026-01-01" }))],
    ["validating entry 2", 409, () => send("POST", "/2/validate")],
    ["validating entry 10", 200, () => send("POST", "/10/validate")],
    ["reversing entry 2 on its own date", 409, () => send("POST", "/2/reverse", {})],
    ["reversing entry 10 into 2025", 409, () => send("POST", "/10/reverse", { date: "2025-11-30" })],
    ["reversing entry 2 into 2026", 201, () => send("POST", "/2/reverse", { date: "2026-01-05" })],
    ["deleting entry 2", 409, () => send("DELETE", "/2")],
    ["deleting entry 10", 204, () => send("DELETE", "/10")],
  ])("%s answers %i", async (_name, status, act) => {
    const before = (await get("page=1&limit=500")).body.data;
    const answer = await act();
    expect(answer.status).toBe(status);
    if (status !== 409) return;
    expect(answer.body.error).toContain("2025 is closed");
    // A refused write leaves the journal as it was.
    expect((await get("page=1&limit=500")).body.data).toEqual(before);
  });
});
