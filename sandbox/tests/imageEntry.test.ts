import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ADMIN, startClient, type Client } from "./helpers.js";

let client: Client;
let admin: string;
const base = "/api/v1/companies/1/entries";

beforeAll(async () => {
  client = await startClient();
  admin = await client.signIn(ADMIN);
});
afterAll(() => client.sandbox.close());
beforeEach(() => client.call("POST", "/__sandbox/reset"));

const purchase = (dms_ref_id: string | null) => ({
  date: "2026-05-14",
  label: "Facture FAC-2026-0142",
  ref_code: null,
  entry_type: "achat",
  dms_ref_id,
  lines: [
    { account_num: "380", debit: 150000, credit: 0, tier_id: null, label: "Achat marchandises", sort_order: 0 },
    { account_num: "4456", debit: 30000, credit: 0, tier_id: null, label: "TVA déductible 20%", sort_order: 1 },
    { account_num: "401001", debit: 0, credit: 180000, tier_id: null, label: "Crédit fournisseur", sort_order: 2 },
  ],
});

describe("an image-assisted purchase", () => {
  it.each([
    ["without a document", null, []],
    ["with the attached document as its reference", "1", [{ id: "1", text: "Facture FA-2026-0117.pdf", url: "" }]],
  ])("is stored %s", async (_name, ref, refs) => {
    const created = await client.call("POST", base, { token: admin, json: purchase(ref) });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ entry_type: "achat", ref_code: null, total_debit: 180000, dms_refs: refs });
    expect(created.body.lines.map((l: { account_num: string }) => l.account_num)).toEqual(["380", "4456", "401001"]);
  });
});
