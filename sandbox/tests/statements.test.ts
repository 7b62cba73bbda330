import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ADMIN, startClient, type Client } from "./helpers.js";

let client: Client;
let token: string;
const c1 = "/api/v1/companies/1";
const c2 = "/api/v1/companies/2";
// The seed's third parties have fixed UUIDs ending in their old number.
const tier = (n: string, company = "1") => `b0c${company}e000-0000-4000-8000-${n.padStart(12, "0")}`;

beforeAll(async () => {
  client = await startClient();
  token = await client.signIn(ADMIN);
});
afterAll(() => client.sandbox.close());
beforeEach(() => client.call("POST", "/__sandbox/reset"));

const get = (path: string) => client.call("GET", path, { token });
const post = (path: string, json: unknown) => client.call("POST", path, { token, json });

interface Row {
  num: string;
  net: number;
}
const sumNet = (sections: { rows: Row[] }[]) => sections.flatMap((s) => s.rows).reduce((t, r) => t + Math.round(r.net * 100), 0) / 100;

describe("generated statements", () => {
  it("ends company 1's balance sheet with the year's result and the earlier years' on their own line", async () => {
    const answer = await post(`${c1}/statements`, { report_type: "BILAN", fiscal_year: 2026 });
    expect(answer.status).toBe(201);
    const { actif, passif } = answer.body.data;
    expect(sumNet(actif)).toBe(2_811_750);
    expect(sumNet(passif)).toBe(2_811_750);
    const equity = passif.find((s: { section: string }) => s.section === "Capitaux propres");
    expect(equity.rows.map((r: Row & { net_n1: number }) => [r.num, r.net, r.net_n1])).toEqual([
      ["101", 2_000_000, 2_000_000],
      ["11", -40_000, 0],
      ["12", 275_000, -40_000],
    ]);
    const fixed = actif[0];
    expect(fixed).toMatchObject({ section: "Actif non courant (Immobilisations)", color: "#6366f1" });
    // 2025 had the depreciation without its asset: its own negative line then, netted against 215 now.
    expect(fixed.rows).toEqual([
      expect.objectContaining({ num: "215", brut: 300_000, amort: 60_000, net: 240_000, net_n1: 0 }),
      expect.objectContaining({ num: "2815", net: 0, net_n1: -60_000 }),
    ]);
  });

  it("balances every year of both companies, the result line being the income statement's", async () => {
    for (const [company, year] of [[c1, 2025], [c1, 2026], [c2, 2025], [c2, 2026]] as const) {
      const bilan = (await post(`${company}/statements`, { report_type: "BILAN", fiscal_year: year })).body.data;
      const tcr = (await post(`${company}/statements`, { report_type: "TCR", fiscal_year: year })).body.data;
      const result = tcr.flatMap((s: { cls: number; rows: { montant_n: number }[] }) => s.rows.map((r) => (s.cls === 7 ? 1 : -1) * Math.round(r.montant_n * 100)));
      const line12 = bilan.passif[0].rows.find((r: Row) => r.num === "12");
      expect(Math.round(line12.net * 100)).toBe(result.reduce((t: number, c: number) => t + c, 0));
      expect(sumNet(bilan.actif)).toBe(sumNet(bilan.passif));
    }
  });

  it("carries the previous year's nets and the earlier loss on its own line", async () => {
    const answer = await post(`${c2}/statements`, { report_type: "BILAN", fiscal_year: 2026 });
    const equity = answer.body.data.passif[0];
    expect(equity.rows.map((r: Row & { net_n1: number }) => [r.num, r.net, r.net_n1])).toEqual([
      ["101", 800_000, 800_000],
      ["11", -250_000, 0],
      ["12", 50_000, -250_000],
    ]);
  });

  it("sums the income statement per group over each year's own entries", async () => {
    const answer = await post(`${c1}/statements`, { report_type: "TCR", fiscal_year: 2026 });
    const sales = answer.body.data[0];
    expect(sales).toMatchObject({ section: "Ventes et produits attachés", cls: 7 });
    expect(sales.rows.map((r: { num: string; montant_n: number; montant_n1: number }) => [r.num, r.montant_n, r.montant_n1])).toEqual([
      ["700", 100_000, 700_000],
      ["706", 200_000, 0],
    ]);
    expect(answer.body.data.map((s: { section: string }) => s.section)).toContain("Dotations aux amortissements");
  });

  it("summarises a month by class", async () => {
    const march = await post(`${c1}/statements`, { report_type: "G50", fiscal_year: 2026, month: 3 });
    expect(march.body).toMatchObject({ report_type: "G50", fiscal_year: 2026, month: 3 });
    expect(march.body.data).toEqual([
      { cls: 4, label: "Classe 4 — Tiers", debit: 238_000, credit: 38_000 },
      { cls: 7, label: "Classe 7 — Produits", debit: 0, credit: 200_000 },
    ]);
    const empty = await post(`${c1}/statements`, { report_type: "G50", fiscal_year: 2026, month: 4 });
    expect(empty.body.data).toEqual([]);
  });

  it.each([
    [{ report_type: "BALANCE", fiscal_year: 2026 }],
    [{ report_type: "G50", fiscal_year: 2026 }],
    [{ report_type: "G50", fiscal_year: 2026, month: 13 }],
    [{ report_type: "BILAN", fiscal_year: 2019 }],
    [{ report_type: "TCR", fiscal_year: "2026" }],
  ])("refuses %j", async (body) => {
    const answer = await post(`${c1}/statements`, body);
    expect(answer.status).toBe(400);
    expect(answer.body.error).toEqual(expect.any(String));
  });

  it("lists newest first per company, answers one and deletes it; reset clears them", async () => {
    const first = await post(`${c1}/statements`, { report_type: "BILAN", fiscal_year: 2025 });
    const second = await post(`${c1}/statements`, { report_type: "G50", fiscal_year: 2026, month: 3 });
    await post(`${c2}/statements`, { report_type: "TCR", fiscal_year: 2026 });
    const list = await get(`${c1}/statements`);
    expect(list.body.map((s: { id: string }) => s.id)).toEqual([second.body.id, first.body.id]);
    expect(Object.keys(list.body[0]).sort()).toEqual(["fiscal_year", "generated_at", "id", "month", "report_type"]);
    expect((await get(`${c1}/statements/${first.body.id}`)).body.data).toEqual(first.body.data);
    expect((await get(`${c2}/statements/${first.body.id}`)).status).toBe(404);
    expect((await client.call("DELETE", `${c1}/statements/${first.body.id}`, { token })).status).toBe(204);
    expect((await get(`${c1}/statements/${first.body.id}`)).status).toBe(404);
    await client.call("POST", "/__sandbox/reset");
    expect((await get(`${c1}/statements`)).body).toEqual([]);
  });
});

describe("tier ledger", () => {
  it("lists the third parties with movements in the period", async () => {
    const answer = await get(`${c1}/tier-ledger?from=2026-01-01&to=2026-12-31`);
    expect(answer.body.map((r: { tier_id: string }) => r.tier_id).sort()).toEqual(["1", "2", "4", "5", "7"].map((n) => tier(n)));
    expect(answer.body.find((r: { tier_id: string }) => r.tier_id === tier("5"))).toEqual({
      tier_id: tier("5"),
      ref_code: "003",
      name: "Bibans Électronique",
      tier_type_id: "2",
      total_debit: 0,
      total_credit: 357_000,
      solde_debit: 0,
      solde_credit: 357_000,
    });
    const openStart = await get(`${c1}/tier-ledger?from=&to=2025-03-15`);
    expect(openStart.body.map((r: { tier_id: string }) => r.tier_id).sort()).toEqual(["1", "3", "7"].map((n) => tier(n)));
  });

  it("answers a third party's movements with a running balance", async () => {
    const answer = await get(`${c1}/tier-ledger/${tier("1")}?from=2025-01-01&to=2026-12-31`);
    expect(answer.body).toMatchObject({ tier_id: tier("1"), tier_type: "Clients", movement_count: 3, closing_balance: 119_000 });
    expect(answer.body.movements.map((m: { date: string; running_balance: number }) => [m.date, m.running_balance])).toEqual([
      ["2025-03-15", 833_000],
      ["2025-04-05", 0],
      ["2026-11-20", 119_000],
    ]);
    expect(answer.body.movements[0]).toMatchObject({ account_num: "411", account_name: "Clients", debit: 833_000, credit: 0 });
    expect((await get(`${c1}/tier-ledger/${tier("5")}?from=2026-01-01&to=2026-12-31`)).body.closing_balance).toBe(-357_000);
  });

  it.each([["/tier-ledger/999"], [`/tier-ledger/${tier("21", "2")}`]])("answers 404 for %s", async (path) => {
    expect((await get(`${c1}${path}`)).status).toBe(404);
  });
});
