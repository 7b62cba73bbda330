// The generated reports and the live views compute the same figures: the sandbox's statements
// against the UI's builders over the sandbox's trial balances, to the centime.
import { beforeAll, describe, expect, inject, it } from "vitest";
import { buildBalanceSheet } from "../src/modules/ais/statements/books/balanceSheet";
import { buildIncomeStatement } from "../src/modules/ais/statements/books/incomeStatement";
import { readTrialBalance, trialBalancePath, type TrialBalance } from "../src/modules/ais/stores/trialBalanceAnswer";
import { resetSandbox } from "./support/sandbox";

const cents = (n: number) => Math.round(n * 100);
let base: string;
let token: string;

async function call<T>(path: string, init: RequestInit = {}): Promise<T> {
  const response = await fetch(`${base}${path}`, { ...init, headers: { authorization: `Bearer ${token}`, "content-type": "application/json" } });
  expect(response.ok).toBe(true);
  return (await response.json()) as T;
}

const trialBalance = async (company: string, query: { from?: string; date: string }): Promise<TrialBalance> =>
  readTrialBalance(await call(`/api/v1${trialBalancePath(company, { ...query, aggregates: false })}`));

const generate = async <T>(company: string, report_type: string, fiscal_year: number) =>
  (await call<{ data: T }>(`/api/v1/companies/${company}/statements`, { method: "POST", body: JSON.stringify({ report_type, fiscal_year }) })).data;

interface GeneratedSection<R> {
  rows: R[];
}
const nonZero = (pairs: [string, number][]) => pairs.filter(([, c]) => c !== 0);

beforeAll(async () => {
  base = inject("veskSandboxUrl");
  await resetSandbox(base);
  const login = await fetch(`${base}/api/auth/login`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ email: "admin@vesk.dz", password: "Admin2024!" }),
  });
  token = ((await login.json()) as { token: string }).token;
});

describe("generated statements agree with the live views", () => {
  it.each([
    ["1", 2025],
    ["1", 2026],
    ["2", 2025],
    ["2", 2026],
  ])("company %s, %s", async (company, year) => {
    const from = `${year}-01-01`;
    const to = `${year}-12-31`;
    const [balances, movements] = [await trialBalance(company, { date: to }), await trialBalance(company, { from, date: to })];

    const tcr = buildIncomeStatement(movements.accounts, [], "fr");
    const generatedTcr = await generate<(GeneratedSection<{ num: string; montant_n: number }> & { cls: 6 | 7 })[]>(company, "TCR", year);
    const live = [...tcr.groups.values()].flatMap((g) => g.rows.map((r): [string, number] => [r.num, cents(r.amount)]));
    expect(nonZero(generatedTcr.flatMap((s) => s.rows.map((r): [string, number] => [r.num, cents(r.montant_n)])))).toEqual(live);
    const generatedResult = generatedTcr.reduce((t, s) => t + s.rows.reduce((u, r) => u + (s.cls === 7 ? 1 : -1) * cents(r.montant_n), 0), 0);
    expect(generatedResult).toBe(cents(tcr.lines[10]));

    const sheet = buildBalanceSheet(balances.accounts, [], { lang: "fr", hideEmpty: false, calcResult: true, yearRows: movements.accounts })!;
    expect(sheet.balanced).toBe(true);
    const bilan = await generate<{ actif: GeneratedSection<{ num: string; net: number }>[]; passif: GeneratedSection<{ num: string; net: number }>[] }>(
      company,
      "BILAN",
      year,
    );
    const side = (sections: GeneratedSection<{ num: string; net: number }>[]) => nonZero(sections.flatMap((s) => s.rows.map((r): [string, number] => [r.num, cents(r.net)])));
    const liveSide = (sections: typeof sheet.assets) => nonZero(sections.flatMap((s) => s.rows.map((r): [string, number] => [r.num, cents(r.net)])));
    expect(side(bilan.actif)).toEqual(liveSide(sheet.assets));
    expect(side(bilan.passif)).toEqual(liveSide(sheet.liabilities));
  });
});
