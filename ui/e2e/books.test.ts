import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import * as XLSX from "xlsx";
import { soon } from "./frame.session";
import { startApp, type App } from "./support/app";
import { holdRoute } from "./support/heldRoute";
import { KEYS } from "./support/host/credentialStore";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const VIEWER = { email: "lecteur@vesk.dz", password: "Lecture2024!" };

interface LogEntry {
  method: string;
  path: string;
  status?: number;
  body?: { keys?: string[] };
}

async function open(app: App, path: string) {
  await app.page.evaluate((target) => {
    history.pushState(null, "", target);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
}

const requests = async (app: App) => (await app.sandbox.log()) as LogEntry[];

/** Exports through the download road (no save picker) and answers the saved file's bytes and name. */
async function download(page: Page, format: "Excel" | "CSV"): Promise<{ name: string; bytes: Buffer }> {
  // The save picker may sit anywhere on the window's prototype chain: take it away everywhere.
  await page.evaluate(() => {
    for (let o: object | null = window; o; o = Object.getPrototypeOf(o)) delete (o as { showSaveFilePicker?: unknown }).showSaveFilePicker;
  });
  await page.getByRole("button", { name: /Export/ }).click();
  const [saved] = await Promise.all([page.waitForEvent("download"), page.getByRole("menuitem", { name: new RegExp(format) }).click()]);
  const chunks: Buffer[] = [];
  for await (const chunk of await saved.createReadStream()) chunks.push(chunk as Buffer);
  return { name: saved.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

const sheetRows = (bytes: Buffer) => {
  const book = XLSX.read(bytes, { type: "buffer" });
  return { names: book.SheetNames, rows: XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[book.SheetNames[0]!]!, { header: 1 }) };
};

describe("book pages against the sandbox", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("trial balance: totals, a class's CSV, the workbook with the company rows, and a company switch", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/trialBalance" });
    const { page } = app;
    const totals = page.getByTestId("totals");
    await expect.poll(() => totals.textContent(), soon).toContain("6,257,750.00");
    await expect.poll(() => page.getByText("15 accounts").count(), soon).toBe(1);
    expect(await page.getByText("Movements diff: 0.00").count()).toBe(1);

    const workbook = await download(page, "Excel");
    expect(workbook.name).toMatch(/^BalanceGenerale_\d{4}-\d{2}-\d{2}\.xlsx$/);
    const { names, rows } = sheetRows(workbook.bytes);
    expect(names).toEqual(["Balance Générale"]);
    expect(rows.slice(0, 3)).toEqual([["SARL Atlas Distribution"], ["NIF : 000216001234567"], ["NIS : 000216010012345"]]);
    expect(rows.at(-1)).toEqual(["TOTAL", "", 6257750, 6257750, 3636750, 3636750]);

    await page.getByRole("group", { name: "classes" }).getByRole("button", { name: "6", exact: true }).click();
    const csv = await download(page, "CSV");
    const text = csv.bytes.toString("utf8");
    expect(text.charCodeAt(0)).toBe(0xfeff);
    const lines = text.slice(1).split("\n");
    expect(lines[0]).toBe("N° Compte,Libellé,Mvt Débit,Mvt Crédit,Solde Débit,Solde Crédit");
    expect(lines.slice(1, -1).every((line) => line.startsWith("6"))).toBe(true);
    expect(lines.at(-1)).toBe("TOTAL,,765000,0,765000,0");

    app.host.store.set(KEYS.currentCompany, "2");
    await app.host.push("main:refresh");
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/");
    await open(app, "/ais/trialBalance");
    await expect.poll(() => totals.textContent(), soon).toContain("124,615,023.68");
    expect(await page.getByText("Capital social").count()).toBe(1);
    expect(await page.getByText("2,296,000.00").count()).toBe(0);
  });

  it("trial balance: a parent account's own postings stay once a sub-account has postings", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts" });
    const { page } = app;
    const totals = page.getByTestId("totals");
    const line = (account_num: string, debit: number, credit: number, sort_order: number) => ({ account_num, debit, credit, tier_id: null, label: null, sort_order });
    const posted = await fetch(`${app.sandbox.url}/api/v1/companies/1/entries`, {
      method: "POST",
      headers: { authorization: `Bearer ${app.host.store.get(KEYS.token)}`, "content-type": "application/json" },
      body: JSON.stringify({ date: "2026-06-01", label: "Facture Énergie Centre", lines: [line("606", 10_000, 0, 0), line("401001", 0, 10_000, 1)] }),
    });
    expect(posted.status).toBe(201);
    await open(app, "/ais/trialBalance");
    await expect.poll(() => totals.textContent(), soon).toBe("TOTALS6,267,750.006,267,750.003,646,750.003,646,750.00");
    expect(await page.getByText("Movements diff: 0.00").count()).toBe(1);
    expect(await page.getByRole("row", { name: /401\b.*595,000\.00.*981,750\.00/ }).count()).toBe(1);
  });

  it("ledger: asks for no account until the chart is there, then its first; steps by key, keeps the newest answer, exports", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/ledger" });
    const { page } = app;
    await expect.poll(() => page.getByText("Account 101 · Share capital").count(), soon).toBe(1);
    const ledgerCalls = async () => (await requests(app)).filter((r) => r.path.includes("/ledger/")).map((r) => r.path.split("/").pop());
    await expect.poll(async () => (await ledgerCalls()).slice(0, 2), soon).toEqual(["101"]);

    // Older answers arrive late: the ledger of 530 is held back while 512 is asked for after it.
    const late = await holdRoute(page, /\/ledger\/530$/);
    await page.getByRole("button", { name: "account", exact: true }).click();
    await page.getByRole("option", { name: /^530/ }).click();
    await page.getByRole("button", { name: "previous account" }).click();
    await expect.poll(() => page.getByText("Account 512 · Bank current accounts").count(), soon).toBe(1);
    await expect.poll(() => page.getByText("5 movements · 4 months").count(), soon).toBe(1);
    await late.release();
    expect(await page.getByText("5 movements · 4 months").count()).toBe(1);
    const totals = await page.getByTestId("totals").textContent();
    expect(totals).toContain("3,071,000.00");
    expect(totals).toContain("775,000.00");
    expect(totals).toContain("2,296,000.00D");

    await page.locator("body").press("ArrowRight");
    await expect.poll(() => page.getByText(/^Account 530 · /).count(), soon).toBe(1);
    await page.locator("body").press("ArrowLeft");
    await expect.poll(() => page.getByText("5 movements · 4 months").count(), soon).toBe(1);

    const workbook = await download(page, "Excel");
    expect(workbook.name).toMatch(/^GrandLivre_512_\d{4}-\d{2}-\d{2}\.xlsx$/);
    const { rows } = sheetRows(workbook.bytes);
    expect(rows[0]).toEqual(["SARL Atlas Distribution"]);
    expect(rows.find((r) => r[0] === "Grand Livre — 512 — Bank current accounts")).toBeDefined();
    expect(rows.find((r) => r[1] === "Solde d'ouverture")).toEqual(["", "Solde d'ouverture", "", 0, 0, 0]);
    expect(rows.at(-1)).toEqual(["TOTAL", "", "", 3071000, 775000, 2296000]);
  });

  it("ledger: after a company switch, no account is asked for until the new company's chart is there, then its first", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/ledger" });
    const { page } = app;
    await expect.poll(() => page.getByText("Account 101 · Share capital").count(), soon).toBe(1);
    await page.getByRole("button", { name: "account", exact: true }).click();
    await page.getByRole("option", { name: /^512/ }).click();
    await expect.poll(() => page.getByText("Account 512 · Bank current accounts").count(), soon).toBe(1);

    const chart = "/api/v1/companies/2/accounts";
    const hold = await fetch(`${app.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: { method: "GET", path: chart, effect: "hold" } }) });
    expect(hold.status).toBe(200);
    app.host.store.set(KEYS.currentCompany, "2");
    await app.host.push("main:refresh");
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/");
    await open(app, "/ais/ledger");
    const secondCompany = async () => (await requests(app)).filter((r) => r.path.startsWith("/api/v1/companies/2/"));
    await expect.poll(async () => (await secondCompany()).some((r) => r.path === chart), soon).toBe(true);
    await expect.poll(() => page.getByText("Loading...").count(), soon).toBe(1);
    expect(await page.getByText("No movements for this account").count()).toBe(0);
    expect((await secondCompany()).filter((r) => r.path.includes("/ledger/"))).toEqual([]);

    expect(await (await fetch(`${app.sandbox.url}/__sandbox/release`, { method: "POST" })).json()).toEqual({ released: 1 });
    await expect.poll(() => page.getByText("Account 101 · Share capital").count(), soon).toBe(1);
    await expect.poll(async () => (await secondCompany()).filter((r) => r.path.includes("/ledger/")).map((r) => r.path.split("/").pop()), soon).toEqual(["101"]);
  });

  it("ledger: while another account's answer comes, nothing of the account left shows under its heading", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/ledger" });
    const { page } = app;
    await expect.poll(() => page.getByText("Account 101 · Share capital").count(), soon).toBe(1);
    const count = page.getByText(/^\d+ movements · \d+ months?$/);
    await count.waitFor(soon);
    const totals = page.getByTestId("totals");
    await totals.waitFor(soon);
    const shareCapital = (await totals.textContent())!;

    const held = await holdRoute(page, /\/ledger\/106$/);
    await page.getByRole("button", { name: "account", exact: true }).click();
    await page.getByRole("option", { name: /^106/ }).click();
    await expect.poll(() => page.getByText("Account 106 · Reserves").count(), soon).toBe(1);
    await expect.poll(() => page.getByText("Loading...").count(), soon).toBe(1);
    expect(await totals.count()).toBe(0);
    expect(await count.count()).toBe(0);
    expect(await page.locator("tr.books-row").count()).toBe(0);
    expect(await page.getByText("No movements for this account").count()).toBe(0);

    // 106 has no postings: its own answer shows as such, and 101's figures never came back.
    await held.release();
    await expect.poll(() => count.textContent(), soon).toBe("0 movements · 0 months");
    expect(await page.getByText("No movements for this account").count()).toBe(1);
    expect(await page.getByText("Loading...").count()).toBe(0);
    expect(await totals.count()).toBe(0);
    expect(shareCapital).toContain("TOTALS");
  });

  it("ledger of 10,000 movements: draws the rows in view and scrolls through all of them", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/ledger" });
    const { page } = app;
    let balance = 0;
    const movements = Array.from({ length: 10_000 }, (_, i) => {
      balance += i % 2 === 0 ? 1000 : -400;
      const month = String(Math.floor(i / 834) + 1).padStart(2, "0");
      return { date: `2025-${month}-15`, entry_id: String(i), entry_label: `Écriture ${i}`, counterparts: [], debit: i % 2 === 0 ? 1000 : 0, credit: i % 2 === 0 ? 0 : 400, running_balance: balance };
    });
    const ledger = { account_num: "101", account_name: "Share capital", opening_balance: 0, total_debit: 5_000_000, total_credit: 2_000_000, closing_balance: balance, movement_count: 10_000, movements };
    await page.route(/\/ledger\/101$/, (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(ledger) }));
    await expect.poll(() => page.getByText("10000 movements · 12 months").count(), soon).toBe(1);
    await page.getByText("Écriture 0", { exact: true }).waitFor();
    expect(await page.locator("tr.books-row").count()).toBeLessThan(200);
    expect(await page.getByRole("img", { name: "balance curve" }).locator("circle").count()).toBeLessThanOrEqual(134);

    const box = page.locator("div:has(> table)").last();
    // What shows at the top, middle and foot of the box: a drawn row, never a blank spacer.
    const inView = () =>
      box.evaluate((element) => {
        const frame = element.getBoundingClientRect();
        return [0.2, 0.5, 0.95].map((share) => {
          const row = document.elementFromPoint(frame.left + 40, frame.top + share * frame.height)?.closest("tr");
          return row?.classList.contains("books-row") || row?.hasAttribute("data-month") ? "row" : "blank";
        });
      });
    for (const share of [0.5, 1]) {
      await box.evaluate((element, at) => (element.scrollTop = at * element.scrollHeight), share);
      await expect.poll(inView, soon).toEqual(["row", "row", "row"]);
    }
    const last = await page.getByText("Écriture 9999", { exact: true }).boundingBox();
    const frame = await box.boundingBox();
    expect(last!.y + last!.height).toBeLessThanOrEqual(frame!.y + frame!.height + 1);
    expect(await page.locator("tr.books-row").count()).toBeLessThan(200);
  });

  it("chart of accounts: a new account lands in order, client checks, simulated delete, the viewer's refusal", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts" });
    const { page } = app;
    await page.locator('tr[data-num="512"]').waitFor();
    await page.getByRole("button", { name: /NEW/ }).click();
    const number = page.getByPlaceholder("101, 4457, 512…");
    await number.fill("41a");
    await page.getByRole("button", { name: "Create" }).click();
    await expect.poll(() => page.getByRole("alert").textContent(), soon).toBe("Invalid number");
    await number.fill("512");
    await page.getByRole("button", { name: "Create" }).click();
    await expect.poll(() => page.getByRole("alert").textContent(), soon).toBe("512 already exists");
    await number.fill("4011");
    await page.getByPlaceholder("Share Capital").first().fill("Fournisseurs locaux");
    await page.getByPlaceholder("Share Capital").nth(1).fill("Local suppliers");
    await page.getByRole("checkbox", { name: /Fournisseurs/ }).click();
    await page.getByRole("button", { name: "Create" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ 4011 created successfully");
    const order = await page.locator("tr[data-num]").evaluateAll((rows) => rows.map((r) => r.getAttribute("data-num")));
    expect(order.slice(order.indexOf("431"), order.indexOf("431") + 3)).toEqual(["431", "4011", "4456"]);
    const post = (await requests(app)).find((r) => r.method === "POST" && r.path.endsWith("/accounts"));
    expect(post?.status).toBe(201);

    await page.locator('tr[data-num="4011"]').click();
    await page.getByRole("button", { name: "Delete" }).click();
    await page.getByRole("button", { name: "Confirm?" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ Compte 4011 supprimé (Simulation)");
    expect((await requests(app)).filter((r) => r.method === "DELETE")).toEqual([]);
    await app.close();

    app = await startApp({ signIn: VIEWER, path: "/ais/accounts" });
    await app.page.locator('tr[data-num="512"]').waitFor();
    await app.page.getByRole("button", { name: /NEW/ }).click();
    await app.page.getByPlaceholder("101, 4457, 512…").fill("4012");
    await app.page.getByPlaceholder("Share Capital").first().fill("Refusé");
    await app.page.getByRole("button", { name: "Create" }).click();
    // A refusal is an alert, and says the server's reason.
    const refusal = app.page.getByRole("alert").filter({ hasText: "Failed to create" });
    await refusal.waitFor(soon);
    expect(await refusal.textContent()).toMatch(/^✕ Failed to create — Permission denied/);
    expect(await app.page.getByPlaceholder("101, 4457, 512…").inputValue()).toBe("4012");
  });

  it("third parties: a new type and tier, the Sétif detail with its deletion refused, a tier without movements deleted", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/tiers" });
    const { page } = app;
    await page.locator('tr[data-ref="001"]').waitFor();

    await page.getByRole("button", { name: /TIERS/ }).click();
    await expect.poll(() => page.getByLabel("Réf.").inputValue(), soon).toBe("004");
    await expect.poll(() => page.getByTestId("account-preview").textContent(), soon).toBe("411004");
    await page.getByPlaceholder("Clients 004").fill("Tlemcen Textiles");
    await page.getByRole("button", { name: "CRÉER LE TIERS" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ 004 Tlemcen Textiles created");
    await expect.poll(() => page.locator('tr[data-ref="004"]').textContent(), soon).toContain("411004");

    await page.locator('tr[data-ref="001"]').click();
    await expect.poll(() => page.getByTestId("totals").textContent(), soon).toContain("952,000.00");
    const totals = await page.getByTestId("totals").textContent();
    expect(totals).toContain("833,000.00");
    expect(totals).toContain("119,000.00D");
    expect(await page.getByText("3 mouvements · 3 mois").count()).toBe(1);
    await page.getByRole("button", { name: "SUPPRIMER" }).click();
    expect(await page.getByRole("alert").textContent()).toBe("⚠ Ce tiers a 3 mouvements — la suppression est impossible.");
    expect(await page.getByRole("dialog").getByRole("button", { name: "SUPPRIMER" }).isDisabled()).toBe(true);
    await page.getByRole("button", { name: "ANNULER" }).click();
    await page.getByRole("button", { name: "back" }).click();

    await page.locator('tr[data-ref="003"]').click();
    await expect.poll(() => page.getByText("Aucun mouvement pour ce tiers").count(), soon).toBe(1);
    await page.getByRole("button", { name: "SUPPRIMER" }).click();
    await page.getByRole("dialog").getByRole("button", { name: "SUPPRIMER" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ Tier 003 deleted");
    expect(await page.locator('tr[data-ref="003"]').count()).toBe(0);

    await page.getByRole("button", { name: /TYPE/ }).click();
    await page.getByPlaceholder("CLI", { exact: true }).fill("pr");
    await page.getByPlaceholder("Client", { exact: true }).fill("Prestataires");
    await page.getByRole("button", { name: "CRÉER" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ Type created");
    expect(await page.getByRole("button", { name: "type", exact: true }).textContent()).toContain("PR");
    const created = (await requests(app)).find((r) => r.method === "POST" && r.path.endsWith("/tier-types"));
    expect(created?.status).toBe(201);
    await expect.poll(() => page.getByText("No tiers in Prestataires").count(), soon).toBe(1);
  });

  it("fiscal years: 2031 first, a refused duplicate with the server's text, closing", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/fiscal-year" });
    const { page } = app;
    await page.locator("tr[data-year='2026']").waitFor();
    await page.getByRole("button", { name: "NEW" }).click();
    await page.getByRole("spinbutton").fill("2031");
    // The program's own date fields, day first.
    expect(await page.locator(".ais-cal-field").first().textContent()).toContain("01/01/2031");
    await page.getByRole("button", { name: "Create" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ Fiscal year 2031 created");
    expect(await page.locator("tr[data-year]").first().getAttribute("data-year")).toBe("2031");

    await page.getByRole("button", { name: "NEW" }).click();
    await page.getByRole("spinbutton").fill("2026");
    await page.getByRole("button", { name: "Create" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✕ L'exercice 2026 existe déjà");

    // A close cannot be undone: it asks first, naming the year; cancelled, nothing is sent.
    const closeButton = page.locator("tr[data-year='2031']").getByRole("button", { name: "CLOSE" });
    const ask = page.getByRole("alertdialog", { name: "Close fiscal year 2031?" });
    await closeButton.click();
    expect(await ask.textContent()).toContain("Closing 2031 cannot be undone: entries dated in 2031 can no longer be posted.");
    await ask.getByRole("button", { name: "Cancel" }).click();
    await ask.waitFor({ state: "detached", ...soon });
    expect((await requests(app)).filter((r) => r.method === "POST" && r.path.endsWith("/close"))).toEqual([]);
    await closeButton.click();
    await ask.getByRole("button", { name: "Close 2031" }).click();
    await expect.poll(() => page.locator("tr[data-year='2031']").textContent(), soon).toContain("CLOSED");
    expect(await page.locator("tr[data-year='2031']").getByRole("button").count()).toBe(0);
  });

  it("balances of third parties: a fast type change keeps the chosen type, a failure offers a retry", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/tierBalances" });
    const { page } = app;
    // Customers: Sétif 952,000 / 833,000, the hotel 238,000 / 238,000, the old Blida customer at zero.
    await expect.poll(() => page.getByTestId("totals").textContent(), soon).toBe("TOTALS1,190,000.001,071,000.00119,000.000.00");
    expect(await page.getByText("Ancien client Blida").count()).toBe(1);

    // The suppliers' answer is held back while the user moves on to the employees.
    // An export menu opened on the customers closes as the suppliers load: nothing is saved under their name.
    const late = await holdRoute(page, /tiers-balance\?tier_type_id=2$/);
    await page.getByRole("button", { name: /Export/ }).click();
    await page.locator("body").press("ArrowRight");
    await expect.poll(() => page.getByRole("menu").count(), soon).toBe(0);
    expect(await page.getByRole("button", { name: /Export/ }).isDisabled()).toBe(true);
    await page.locator("body").press("ArrowRight");
    await expect.poll(() => page.getByText("Amina Haddad").count(), soon).toBe(1);
    await late.release();
    expect(await page.getByText("Amina Haddad").count()).toBe(1);
    expect(await page.getByText("Soummam Agro Négoce").count()).toBe(0);
    const saved = sheetRows((await download(page, "Excel")).bytes).rows.flat();
    expect(saved).toContain("Amina Haddad");
    expect(saved).not.toContain("Soummam Agro Négoce");

    await page.route(/tiers-balance\?tier_type_id=4$/, (route) => route.fulfill({ status: 500, contentType: "application/json", body: '{"error":"Base indisponible"}' }), { times: 1 });
    await page.locator("body").press("ArrowRight");
    await expect.poll(() => page.getByText("Base indisponible").count(), soon).toBe(1);
    expect(await page.getByRole("button", { name: /Export/ }).isDisabled()).toBe(true);
    await page.getByRole("alert").getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => page.getByText("Banque du Tell Agence Alger-Centre").count(), soon).toBe(1);
  });

  it("exports through the web view's save picker when it offers one", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/trialBalance" });
    const { page } = app;
    await expect.poll(() => page.getByTestId("totals").textContent(), soon).toContain("6,257,750.00");
    await page.evaluate(() => {
      const record = { options: null as unknown, bytes: 0, closed: false };
      (window as unknown as { picked: typeof record }).picked = record;
      (window as unknown as { showSaveFilePicker: unknown }).showSaveFilePicker = async (options: unknown) => {
        record.options = options;
        return {
          createWritable: async () => ({
            write: async (blob: Blob) => void (record.bytes = blob.size),
            close: async () => void (record.closed = true),
          }),
        };
      };
    });
    await page.getByRole("button", { name: /Export/ }).click();
    await page.getByRole("menuitem", { name: /CSV/ }).click();
    const picked = () => page.evaluate(() => (window as unknown as { picked: { options: { suggestedName: string; types: unknown[] } | null; bytes: number; closed: boolean } }).picked);
    await expect.poll(async () => (await picked()).closed, soon).toBe(true);
    const record = await picked();
    expect(record.options?.suggestedName).toMatch(/^BalanceGenerale_\d{4}-\d{2}-\d{2}\.csv$/);
    expect(record.options?.types).toEqual([{ description: "Document", accept: { "text/csv": [".csv"] } }]);
    expect(record.bytes).toBeGreaterThan(100);
  });

  it("draws a book page in Arabic, right to left", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/trialBalance" });
    const { page } = app;
    await page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await page.reload();
    await expect.poll(() => page.evaluate(() => document.documentElement.dir), soon).toBe("rtl");
    await expect.poll(() => page.getByText("المجاميع").count(), soon).toBe(1);
    expect(await page.getByText("15 حساب").count()).toBe(1);
  });
});
