import type { Locator, Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
const API = "/api/v1/companies/1";

interface LogEntry {
  method: string;
  path: string;
  status?: number;
}

async function open(app: App, path: string) {
  await app.page.evaluate((target) => {
    history.pushState(null, "", target);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
}

/** Moves to the module's not-found page (no data) and waits until it shows, so the page left is gone. */
async function leave(app: App) {
  await open(app, "/ais/nowhere");
  await app.page.getByRole("button", { name: "Open PiP" }).waitFor(soon);
}

/** The next GET of `path` answers `status`, or 200 with `body` when one is given. */
async function answerNext(app: App, path: string, answer: { status: number } | { body: unknown }) {
  const rule = "body" in answer ? { method: "GET", path, status: 200, body: answer.body } : { method: "GET", path, status: answer.status };
  const res = await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ fail_next: rule }),
  });
  expect(res.status).toBe(200);
}

const getsOf = async (app: App, path: string) => ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === "GET" && e.path === path);

const loadFailed = (page: Page) => page.getByRole("alert").filter({ hasText: "Could not load" });
const refreshFailed = (page: Page) => page.getByRole("alert").filter({ hasText: "Could not refresh" });

/** A page, the one request it cannot do without, and what shows once its rows are there. */
const PAGES: [string, string, string, (page: Page) => Locator][] = [
  ["journal", "/ais/entries", `${API}/entries`, (page) => page.getByText("Encaissement Hôtel Les Orangers").first()],
  ["chart of accounts", "/ais/accounts", `${API}/accounts`, (page) => page.locator('tr[data-num="101"]')],
  ["third parties", "/ais/tiers", `${API}/tiers`, (page) => page.locator('tr[data-ref="001"]')],
  ["ledger", "/ais/ledger", `${API}/ledger/101`, (page) => page.getByTestId("totals")],
  ["trial balance", "/ais/trialBalance", `${API}/trial-balance`, (page) => page.getByTestId("totals")],
  ["third-party balances", "/ais/tierBalances", `${API}/tiers-balance`, (page) => page.getByTestId("totals")],
  ["fiscal years", "/ais/fiscal-year", `${API}/fiscal-years`, (page) => page.locator('tr[data-year="2026"]')],
  ["entry templates", "/ais/TemplateMaker", `${API}/templates`, (page) => page.getByText("Achat marchandises TVA 19 %")],
  ["statement templates", "/ais/statementTemplates", `${API}/statement-templates`, (page) => page.getByText("G50 mensuel — Atlas Distribution")],
  ["statements", "/ais/statements", `${API}/entries`, (page) => page.getByTestId("journal-count")],
];

describe("failed loads in accounting", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it.each(PAGES)("%s: a failed first load shows the reason and Retry, and Retry brings the rows", async (_name, route, path, rows) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/nowhere" });
    const { page } = app;
    await answerNext(app, path, { status: 500 });
    await open(app, route);
    const alert = loadFailed(page);
    await alert.waitFor(soon);
    expect(await alert.textContent()).toContain("Injected failure (500)");
    expect(await rows(page).count()).toBe(0);
    await alert.getByRole("button", { name: "Retry" }).click();
    await rows(page).waitFor(soon);
    expect(await loadFailed(page).count()).toBe(0);
    expect((await getsOf(app, path)).map((e) => e.status)).toEqual([500, 200]);
  });

  it.each(PAGES.filter(([name]) => ["chart of accounts", "trial balance", "fiscal years"].includes(name)))(
    "%s: a failed refresh keeps the rows shown under Could not refresh — Retry",
    async (_name, route, path, rows) => {
      app = await startApp({ signIn: ADMIN, path: route });
      const { page } = app;
      await rows(page).waitFor(soon);
      await leave(app);
      await answerNext(app, path, { status: 503 });
      await open(app, route);
      const line = refreshFailed(page);
      await line.waitFor(soon);
      expect(await line.textContent()).toBe("Could not refresh — Retry");
      expect(await rows(page).count()).toBeGreaterThan(0);
      await line.getByRole("button", { name: "Retry" }).click();
      await expect.poll(async () => (await getsOf(app, path)).map((e) => e.status), soon).toEqual([200, 503, 200]);
      await expect.poll(() => refreshFailed(page).count(), soon).toBe(0);
      expect(await rows(page).count()).toBeGreaterThan(0);
    },
  );

  it("journal: an answer of the wrong shape is a failed load; once mended, leaving and coming back lists the entries", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/nowhere" });
    const { page } = app;
    const path = `${API}/entries`;
    await answerNext(app, path, { body: { data: "oops" } });
    await open(app, "/ais/entries");
    const alert = loadFailed(page);
    await alert.waitFor(soon);
    expect(await alert.textContent()).toContain("The server's answer could not be read");
    expect(await page.getByText("Something went wrong").count()).toBe(0);
    await open(app, "/ais/accounts");
    await page.locator('tr[data-num="101"]').waitFor(soon);
    await open(app, "/ais/entries");
    await page.getByText("Encaissement Hôtel Les Orangers").first().waitFor(soon);
    expect(await loadFailed(page).count()).toBe(0);
    expect((await getsOf(app, path)).map((e) => e.status)).toEqual([200, 200]);
  });

  const row = (amount: unknown) => ({ account_num: "101", account_name: "Capital social", total_debit: 0, total_credit: amount, solde_debit: 0, solde_credit: amount });
  const entry = (amount: unknown) => ({ id: 1, date: "2026-01-05", label: "Vente comptoir", lines: [{ id: 1, account_num: "411", debit: amount, credit: 0 }], total_debit: amount, total_credit: 0 });
  it.each([
    ["trial balance", "/ais/trialBalance", `${API}/trial-balance`, { accounts: [row("NaN")] }],
    ["journal", "/ais/entries", `${API}/entries`, { data: [entry("12,5")], page: 1, limit: 20, total: 1 }],
  ])("%s: an amount that cannot be read is a failed load, never 0.00 or NaN", async (_name, route, path, body) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/nowhere" });
    const { page } = app;
    await answerNext(app, path, { body });
    await open(app, route);
    const alert = loadFailed(page);
    await alert.waitFor(soon);
    expect(await alert.textContent()).toContain("The server's answer could not be read");
    expect(await page.getByText(/\bNaN\b/).count()).toBe(0);
    expect(await page.getByTestId("totals").count()).toBe(0);
    expect(await page.getByText("Vente comptoir").count()).toBe(0);
  });

  it.each([
    ["a float's leftovers", 1234.5600000000002, "1,234.56"],
    ["an exponent form", "1.23456e3", "1,234.56"],
  ])("trial balance: %s read as their centime, not a failed load", async (_name, amount, shown) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/nowhere" });
    const { page } = app;
    await answerNext(app, `${API}/trial-balance`, { body: { accounts: [row(amount)] } });
    await open(app, "/ais/trialBalance");
    await page.getByTestId("totals").waitFor(soon);
    expect(await loadFailed(page).count()).toBe(0);
    expect(await page.locator('tr[data-num="101"], tr', { hasText: "Capital social" }).first().textContent()).toContain(shown);
  });

  it("journal: a failed load shows none of the rows the statements page's journal holds", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    await page.getByTestId("journal-count").waitFor(soon);
    await answerNext(app, `${API}/entries`, { body: { data: [entry("12,5")], page: 1, limit: 20, total: 1 } });
    await open(app, "/ais/entries");
    const alert = loadFailed(page);
    await alert.waitFor(soon);
    expect(await alert.textContent()).toContain("The server's answer could not be read");
    expect(await refreshFailed(page).count()).toBe(0);
    expect(await page.locator(".ais-entry-row, .ais-entry-card").count()).toBe(0);
    expect(await page.getByText(/^\d+ entries$/).count()).toBe(0);
    expect(await page.getByText(/\d+-\d+ of \d+/).count()).toBe(0);
    await alert.getByRole("button", { name: "Retry" }).click();
    await page.getByText("13 entries").waitFor(soon);
  });
});

describe("an answer longer than its page", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const entries = Array.from({ length: 35 }, (_, i) => ({ id: i + 1, date: "2026-01-05", label: `Vente comptoir ${i + 1}`, lines: [], total_debit: 0, total_credit: 0 }));
  const documents = Array.from({ length: 150 }, (_, i) => ({ id: i + 1, title: `Pièce ${i + 1}.pdf`, doc_type: "other", size_bytes: 100, created_at: "2026-01-05T10:00:00Z" }));
  it.each([
    ["journal", "/ais/entries", `${API}/entries`, { data: entries, page: 1, limit: 10, total: 35 }, (page: Page) => page.locator("tr.ais-entry-row", { hasText: "Vente comptoir" }).count(), 10],
    ["library", "/dms/main", `${API}/dms/documents`, documents, (page: Page) => page.getByTestId("library-rows").getAttribute("data-count"), "100"],
  ])("%s: draws at most the page it asked for", async (_name, route, path, body, drawn, page) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/nowhere" });
    await answerNext(app, path, { body });
    await open(app, route);
    await expect.poll(() => drawn(app.page), soon).toBe(page);
  });
});
