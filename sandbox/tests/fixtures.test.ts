import { describe, expect, it } from "vitest";
import { loadSeed } from "../src/data/seed.js";
import { FIXTURES_DIR } from "../src/server.js";

const seed = loadSeed(FIXTURES_DIR);
const companyIds = seed.companies.map((c) => c.id);

// Screens built on this data show totals and balances; a broken fixture would show wrong figures.
describe.each(companyIds)("books of company %s", (companyId) => {
  const books = seed.books[companyId]!;
  const accounts = new Set(books.accounts.map((a) => a.num));

  it("has balanced entries on known accounts, third parties and documents", () => {
    expect(books.entries.length).toBeGreaterThan(0);
    for (const entry of books.entries) {
      const debit = entry.lines.reduce((s, l) => s + l.debit, 0);
      const credit = entry.lines.reduce((s, l) => s + l.credit, 0);
      expect(debit, `entry ${entry.id}`).toBe(credit);
      expect(debit).toBeGreaterThan(0);
      for (const line of entry.lines) {
        expect(accounts.has(line.account_num), `account ${line.account_num}`).toBe(true);
        if (line.tier_id === null) continue;
        const tier = books.tiers.find((t) => t.id === line.tier_id);
        const type = books.tier_types.find((t) => t.id === tier?.tier_type_id);
        expect(type?.default_account, `tier ${line.tier_id} on ${line.account_num}`).toBe(line.account_num);
      }
      for (const ref of entry.dms_refs) {
        expect(seed.documents.find((d) => d.id === ref.id)?.company_id).toBe(companyId);
      }
    }
  });

  it("gives third parties UUID-shaped ids, as the entry forms send only those", () => {
    for (const tier of books.tiers) expect(tier.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-[1-8][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it("dates every entry inside one of two fiscal years", () => {
    expect(books.fiscal_years).toHaveLength(2);
    for (const entry of books.entries) {
      const year = books.fiscal_years.find((y) => y.start_date <= entry.date && entry.date <= y.end_date);
      expect(year, `entry ${entry.id} on ${entry.date}`).toBeDefined();
    }
    expect(new Set(books.entries.map((e) => e.date.slice(0, 4))).size).toBe(2);
  });

  it("gives each third party its type's root account and a reference unique within the type", () => {
    const keys = books.tiers.map((t) => `${t.tier_type_id}/${t.ref_code}`);
    expect(new Set(keys).size).toBe(keys.length);
    for (const tier of books.tiers) {
      const type = books.tier_types.find((t) => t.id === tier.tier_type_id)!;
      expect(tier.account_num).toBe(type.default_account + tier.ref_code);
    }
  });
});

describe("company and document fixtures", () => {
  it.each(seed.companies.map((c) => [c.id, c] as const))("company %s carries the Algerian identifiers", (_id, company) => {
    expect(company).toMatchObject({ currency: "DZD", nif: expect.stringMatching(/^\d{15}$/), nis: expect.stringMatching(/^\d{15}$/) });
    expect(company.rc && company.wilaya && company.address && company.fiscal_year_start).toBeTruthy();
  });

  it("has a document of every viewer kind, each with its bytes", () => {
    const kinds = seed.documents.map((d) => d.mime_type.split("/")[0] + "/" + d.mime_type.split("/")[1]);
    expect(kinds).toEqual(expect.arrayContaining(["application/pdf", "image/png", "text/plain", "text/html", "audio/wav"]));
    for (const doc of seed.documents) expect(seed.files.get(doc.file_key)?.length).toBe(doc.size_bytes);
  });
});
