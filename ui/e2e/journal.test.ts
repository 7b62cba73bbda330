import { readFile } from "node:fs/promises";
import { execFile } from "node:child_process";
import { mkdtemp, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { afterEach, describe, expect, it } from "vitest";
import * as XLSX from "xlsx";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const VIEWER = { email: "lecteur@vesk.dz", password: "Lecture2024!" };
const soon = { timeout: 10_000 };

interface LogEntry {
  method: string;
  path: string;
  query: Record<string, string[]>;
  status?: number;
  body?: unknown;
}

const entryCalls = async (app: App, method: string) =>
  ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === method && /\/companies\/1\/entries$/.test(e.path));

async function sandboxEntries(app: App, query: string) {
  const token = app.host.store.entries().auth_token;
  const res = await fetch(`${app.sandbox.url}/api/v1/companies/1/entries?${query}`, { headers: { Authorization: `Bearer ${token}` } });
  return (await res.json()) as { total: number; data: { label: string; lines: { account_num: string; debit: number; credit: number; tier_id: string | null }[] }[] };
}

/** Posts `body` to company 1's `resource` on the sandbox as the signed-in user; answers the HTTP status. */
async function postToSandbox(app: App, resource: string, body: unknown): Promise<number> {
  const token = app.host.store.entries().auth_token;
  const res = await fetch(`${app.sandbox.url}/api/v1/companies/1/${resource}`, {
    method: "POST",
    headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
  return res.status;
}

describe("journal entries in the main window", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("lists, pages, filters by type, chip, third party and period", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.clock.setFixedTime(new Date("2026-03-15T10:00:00+01:00"));
    await page.getByText("13 entries").waitFor(soon);
    await page.getByText("1–10 of 13").waitFor();
    await page.getByRole("button", { name: "2", exact: true }).click();
    await page.getByText("11–13 of 13").waitFor();
    expect(await page.locator(".ais-entry-label").last().textContent()).toBe("Apport en capital");

    await page.getByRole("button", { name: "Filter" }).click();
    await page.getByRole("menu").getByRole("button", { name: "Payment" }).click();
    await page.getByText("4 entries").waitFor(soon);
    const typed = (await entryCalls(app, "GET")).at(-1)!;
    expect(typed.query.entry_type).toEqual(["payment"]);
    // A new filter asks for its first page: page 2 of the old query may not exist in the new one.
    expect(typed.query.page).toEqual(["1"]);

    await page.getByRole("textbox", { name: "Search entries, accounts, or amounts..." }).fill("Soummam");
    await page.getByText("1 entries").waitFor(soon);
    await page.getByRole("button", { name: "Clear filters" }).click();
    await page.getByText("2 entries").waitFor(soon);
    expect(await page.getByRole("textbox", { name: "Search entries, accounts, or amounts..." }).inputValue()).toBe("Soummam");

    await page.getByRole("button", { name: "Clear search" }).click();
    await page.getByRole("button", { name: "1", exact: true }).click();
    await page.getByRole("button", { name: "Filter" }).click();
    await page.getByRole("button", { name: "This Month" }).click();
    await page.getByText("1 entries").waitFor(soon);
    const period = (await entryCalls(app, "GET")).at(-1)!;
    expect([period.query.from, period.query.to]).toEqual([["2026-03-01"], ["2026-03-15"]]);
    await expect.poll(() => page.locator(".ais-ref-chip").allTextContents()).toEqual(["FA-2026-0042"]);
  });

  it("takes a keyboard-only entry, posts it once and lists it", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "New Entry" }).click();
    await page.getByPlaceholder("Description of the entry...").click();
    await page.keyboard.type("Timbres fiscaux");
    await page.keyboard.press("Enter");
    await page.keyboard.type("626");
    for (let i = 0; i < 3; i++) await page.keyboard.press("Enter");
    await page.keyboard.type("100,5");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Enter");
    await page.keyboard.type("c");
    await page.keyboard.type("530");
    for (let i = 0; i < 3; i++) await page.keyboard.press("Enter");
    await page.keyboard.type("100.50");
    await page.getByRole("status").filter({ hasText: "Balanced" }).waitFor();
    await page.getByRole("button", { name: "Save Entry" }).dblclick();
    await page.getByText("14 entries").waitFor(soon);

    const posts = await entryCalls(app, "POST");
    expect(posts).toHaveLength(1);
    expect((posts[0]!.body as { keys: string[] }).keys).toEqual(["date", "label", "entry_source", "lines", "dms_refs"]);
    const stored = (await sandboxEntries(app, "search=Timbres")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["626", 100.5, 0],
      ["530", 0, 100.5],
    ]);
  });

  it("stores what the amount cells show: a third decimal stops the save on its line, grouping commas are read", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "New Entry" }).click();
    await page.getByPlaceholder("Description of the entry...").fill("Grand règlement");
    await page.getByRole("textbox", { name: "Debit account 1" }).fill("512");
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("0.335");
    await page.getByRole("textbox", { name: "Credit account 2" }).fill("530");
    await page.getByRole("textbox", { name: "Credit amount 2" }).fill("0.34");
    await page.getByRole("row", { name: "Line 1: amounts have at most two decimals" }).waitFor();
    await page.getByRole("button", { name: "Save Entry" }).click();
    await expect.poll(() => page.getByRole("alert").textContent()).toContain("Line 1: amounts have at most two decimals");
    expect(await entryCalls(app, "POST")).toHaveLength(0);

    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("999,999,999.99");
    await page.getByRole("textbox", { name: "Credit amount 2" }).fill("999999999.99");
    await page.getByRole("status").filter({ hasText: "Balanced" }).waitFor();
    expect(await page.getByTestId("total-debit").textContent()).toBe("999,999,999.99");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const stored = (await sandboxEntries(app, "search=Grand")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["512", 999999999.99, 0],
      ["530", 0, 999999999.99],
    ]);
  });

  it("sends the chosen supplier's id on 401", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByRole("button", { name: "New Entry" }).click();
    await page.getByRole("textbox", { name: "Debit account 1" }).fill("401");
    await page.getByRole("textbox", { name: "Choose…" }).click();
    await page.getByRole("option", { name: /Soummam Agro Négoce/ }).waitFor(soon);
    await page.getByRole("option", { name: /Soummam/ }).click();
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("250");
    await page.getByRole("textbox", { name: "Credit account 2" }).fill("512");
    await page.getByRole("textbox", { name: "Credit amount 2" }).fill("250");
    await page.getByPlaceholder("Description of the entry...").fill("Acompte fournisseur");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const stored = (await sandboxEntries(app, "search=Acompte")).data[0]!;
    expect(stored.lines[0]).toMatchObject({ account_num: "401", tier_id: "b0c1e000-0000-4000-8000-000000000003" });
  });

  it("reads amounts pasted into the manual grid as typed ones", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await app.context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.getByRole("button", { name: "New Entry" }).click();
    const paste = async (name: string, text: string) => {
      await page.evaluate((pasted) => navigator.clipboard.writeText(pasted), text);
      const field = page.getByRole("textbox", { name });
      await field.focus();
      await page.keyboard.press("Control+V");
      await expect.poll(() => field.inputValue(), soon).toBe(text);
    };
    await page.getByRole("textbox", { name: "Debit account 1" }).fill("626");
    await paste("Debit amount 1", "12 500,50");
    await page.getByRole("textbox", { name: "Credit account 2" }).fill("512");
    await paste("Credit amount 2", "12500,50");
    await page.getByPlaceholder("Description of the entry...").fill("Frais collés");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const stored = (await sandboxEntries(app, "search=Frais%20coll%C3%A9s")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["626", 12500.5, 0],
      ["512", 0, 12500.5],
    ]);
  });

  it("a reader's save is refused in the red band with the lines kept; the dialog names the author", async () => {
    app = await startApp({ signIn: VIEWER, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "New Entry" }).click();
    await page.getByRole("textbox", { name: "Debit account 1" }).fill("626");
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("10");
    await page.getByRole("textbox", { name: "Credit account 2" }).fill("530");
    await page.getByRole("textbox", { name: "Credit amount 2" }).fill("10");
    await page.getByPlaceholder("Description of the entry...").fill("Essai");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await expect.poll(() => page.getByRole("alert").textContent(), soon).toContain("Permission denied: entries:create");
    expect(await page.getByRole("textbox", { name: "Debit amount 1" }).inputValue()).toBe("10");

    await page.getByRole("button", { name: "Cancel" }).first().click();
    await page.getByRole("textbox", { name: "Search entries, accounts, or amounts..." }).fill("FA-SAN-2025-118");
    await page.getByText("1 entries").waitFor(soon);
    await page.getByRole("button", { name: /Buy/ }).click();
    await page.getByRole("dialog").getByText("Accès restreint").waitFor(soon);
    await app.close();

    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    await app.page.getByRole("textbox", { name: "Search entries, accounts, or amounts..." }).fill("FA-SAN-2025-118");
    await app.page.getByText("1 entries").waitFor(soon);
    await app.page.getByRole("button", { name: /Buy/ }).click();
    const dialog = app.page.getByRole("dialog");
    await dialog.getByText("Amina Haddad").waitFor(soon);
    expect(await dialog.textContent()).toContain("accountant");
    expect(await dialog.textContent()).toContain("comptable@vesk.dz");
  });

  it("shows the server's refusal of an entry dated in a closed fiscal year and keeps the form", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "New Entry" }).click();
    const date = page.getByRole("button", { name: "Date", exact: true });
    await date.click();
    await page.keyboard.press("Delete");
    await page.keyboard.type("15062025");
    await date.filter({ hasText: "15/06/2025" }).waitFor();
    await page.getByRole("textbox", { name: "Debit account 1" }).fill("626");
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("10");
    await page.getByRole("textbox", { name: "Credit account 2" }).fill("530");
    await page.getByRole("textbox", { name: "Credit amount 2" }).fill("10");
    await page.getByPlaceholder("Description of the entry...").fill("Timbres de juin");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await expect.poll(() => page.getByRole("alert").textContent(), soon).toContain("Fiscal year 2025 is closed");
    expect((await entryCalls(app, "POST")).map((call) => call.status)).toEqual([409]);
    expect(await page.getByPlaceholder("Description of the entry...").inputValue()).toBe("Timbres de juin");
    expect((await sandboxEntries(app, "search=Timbres")).total).toBe(0);
  });

  it("the Export button's tooltip is gone while its menu is open", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("1–10 of 13").waitFor(soon);
    const button = page.getByRole("button", { name: "Export" });
    expect(await button.getAttribute("title")).toBe("Export");
    await button.hover();
    await button.click();
    const menu = page.getByRole("menu");
    await menu.getByRole("button", { name: "Excel (.xlsx)" }).waitFor();
    expect(await button.getAttribute("aria-expanded")).toBe("true");
    expect(await button.getAttribute("title")).toBeNull();
    await button.click();
    await menu.waitFor({ state: "detached" });
    expect(await button.getAttribute("title")).toBe("Export");
  });

  it("exports the page as a workbook and a CSV with the same figures", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("1–10 of 13").waitFor(soon);
    await page.evaluate(() => Object.defineProperty(window, "showSaveFilePicker", { value: undefined }));
    const dir = await mkdtemp(join(tmpdir(), "vesk-journal-"));
    const save = async (label: string) => {
      await page.getByRole("button", { name: "Export" }).click();
      const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: label }).click()]);
      const path = join(dir, download.suggestedFilename());
      await download.saveAs(path);
      return { name: download.suggestedFilename(), bytes: await readFile(path) };
    };
    const xlsx = await save("Excel (.xlsx)");
    expect(xlsx.name).toMatch(/^Ecritures_\d{4}-\d{2}-\d{2}\.xlsx$/);
    const book = XLSX.read(xlsx.bytes);
    const table = XLSX.utils.sheet_to_json<unknown[]>(book.Sheets["Écritures"]!, { header: 1, defval: "" });
    const head = table.findIndex((row) => row[0] === "Date" && row[3] === "Libellé");
    const rows = table.slice(head + 1);
    const entryRows = rows.filter((row) => row[0] !== "");
    expect(entryRows).toHaveLength(10);
    expect(rows.length - entryRows.length).toBe(24);
    expect(entryRows.reduce((sum, row) => sum + Number(row[5]), 0)).toBe(2829750);
    expect(rows.filter((row) => row[4] === "512").every((row) => row[3] === "    Banques comptes courants")).toBe(true);

    const csv = await save("CSV (.csv)");
    expect([...csv.bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);

    await writeFile(join(dir, "page.xlsx"), xlsx.bytes);
    await promisify(execFile)("soffice", ["--headless", `-env:UserInstallation=file://${dir}/profile`, "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", dir, join(dir, "page.xlsx")], {
      timeout: 120_000,
    });
    const converted = XLSX.utils.sheet_to_json<unknown[]>(XLSX.read(await readFile(join(dir, "page.csv"), "utf8"), { type: "string", raw: true }).Sheets.Sheet1!, {
      header: 1,
      defval: "",
    });
    const convertedRows = converted.slice(converted.findIndex((row) => row[0] === "Date" && row[3] === "Libellé") + 1);
    const convertedEntries = convertedRows.filter((row) => row[0] !== "");
    expect(convertedEntries).toHaveLength(10);
    expect(convertedEntries.reduce((sum, row) => sum + Number(row[5]), 0)).toBe(2829750);
    expect(convertedRows.some((row) => row[3] === "    Banques comptes courants")).toBe(true);
  });

  it("reads in French and right to left in Arabic", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    await app.page.evaluate(() => localStorage.setItem("vesk_lang", "fr"));
    await app.page.reload();
    await app.page.getByRole("heading", { name: "Écritures Comptables" }).waitFor(soon);
    await app.page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await app.page.reload();
    await app.page.getByRole("heading", { name: "قيود اليومية" }).waitFor(soon);
    expect(await app.page.evaluate(() => document.documentElement.dir)).toBe("rtl");
  });
});

describe("quick entry from a template", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("computes the VAT and the rest and saves a balanced purchase", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "Quick Entry" }).click();
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("1000");
    await expect.poll(() => page.getByRole("textbox", { name: "Debit amount 2" }).textContent(), soon).toMatch(/^190,00$/);
    const totals = (await page.locator(".ais-quick-totals").textContent())!.replace(/[\u202f\u00a0]/g, " ");
    expect(totals).toContain("D 1 190,00");
    expect(totals).toContain("C 1 190,00");
    expect(totals).toContain("Balanced");
    await page.getByPlaceholder("Description of the entry...").fill("Achat Soummam");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const post = (await entryCalls(app, "POST"))[0]!;
    expect((post.body as { keys: string[] }).keys).toEqual(["date", "label", "ref_code", "entry_type", "entry_source", "lines", "dms_refs"]);
    // The Quick filter finds it by the form that wrote it, whatever type the template gave it.
    await page.getByRole("button", { name: "Filter" }).click();
    await page.getByRole("menu").getByRole("button", { name: "Quick" }).click();
    await page.getByText("1 entries").waitFor(soon);
    expect(await page.locator(".ais-entry-label").allTextContents()).toEqual(["Achat Soummam"]);
    const stored = (await sandboxEntries(app, "search=Achat%20Soummam&entry_type=buy")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["600", 1000, 0],
      ["4456", 190, 0],
      ["401", 0, 1190],
    ]);
  });

  it("a rate's half centime goes up as by hand: 12,500.50 at the company's 9 % stores 1,125.05", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const lines = [
      { account_num: "600", side: "debit", is_input: true, sort_order: 0 },
      { account_num: "4456", side: "debit", is_input: false, expr: "Amt(600)*_tva9", sort_order: 1 },
      { account_num: "530", side: "credit", is_input: false, expr: "@rest", sort_order: 2 },
    ];
    expect(await postToSandbox(app, "templates", { name: "Achat caisse TVA 9 %", template_type: "buy", lines })).toBe(201);
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "Quick Entry" }).click();
    await page.locator(".ais-tsel-current").click();
    await page.locator(".ais-tsel-panel").getByText("Achat caisse TVA 9 %").click();
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("12500.50");
    await expect.poll(async () => (await page.getByRole("textbox", { name: "Debit amount 2" }).textContent())!.replace(/[\u202f\u00a0]/g, " "), soon).toBe("1 125,05");
    await page.getByPlaceholder("Description of the entry...").fill("Achat caisse Tizi");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const stored = (await sandboxEntries(app, "search=Achat%20caisse%20Tizi")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["600", 12500.5, 0],
      ["4456", 1125.05, 0],
      ["530", 0, 13625.55],
    ]);
  });

  it("posts a credit note typed as a negative amount: the rest line takes the signed difference on its side", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const lines = [
      { account_num: "600", side: "debit", is_input: true, sort_order: 0 },
      { account_num: "4456", side: "debit", is_input: false, expr: "Amt(600)*0.09", sort_order: 1 },
      { account_num: "401", side: "credit", is_input: false, expr: "@rest", sort_order: 2 },
    ];
    expect(await postToSandbox(app, "templates", { name: "Facture fournisseur TVA 9 %", template_type: "buy", lines })).toBe(201);
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "Quick Entry" }).click();
    await page.locator(".ais-tsel-current").click();
    await page.locator(".ais-tsel-panel").getByText("Facture fournisseur TVA 9 %").click();
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("-12500.50");
    await page.getByPlaceholder("Description of the entry...").fill("Avoir fournisseur Bejaia");
    await expect.poll(async () => (await page.getByRole("textbox", { name: "Credit amount 3" }).textContent())!.replace(/[\u202f\u00a0]/g, " "), soon).toBe("-13 625,55");
    await page.getByText("Balanced", { exact: true }).waitFor(soon);
    expect(await page.getByTestId("save-why").count()).toBe(0);
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const stored = (await sandboxEntries(app, "search=Avoir%20fournisseur%20Bejaia")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["600", -12500.5, 0],
      ["4456", -1125.05, 0],
      ["401", 0, -13625.55],
    ]);
  });

  it("refuses to save a line whose formula names an account the chart lacks, says so on the line and sends nothing", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const lines = [
      { account_num: "600", side: "debit", is_input: true, sort_order: 0 },
      { account_num: "4456", side: "debit", is_input: false, expr: "Amt(607)*0.19", sort_order: 1 },
      { account_num: "530", side: "credit", is_input: false, expr: "@rest", sort_order: 2 },
    ];
    expect(await postToSandbox(app, "templates", { name: "Achat services TVA", template_type: "buy", lines })).toBe(201);
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "Quick Entry" }).click();
    await page.locator(".ais-tsel-current").click();
    await page.locator(".ais-tsel-panel").getByText("Achat services TVA").click();
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("1000");
    await page.getByPlaceholder("Description of the entry...").fill("Achat services Béjaïa");
    const fault = page.locator(".ais-line-fault").getByText(/^Line 2: account .*607.* is not in the chart of accounts$/);
    await fault.waitFor(soon);
    expect(await page.locator(".ais-quick-totals").textContent()).toContain("Line 2 to fix");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").getByText(/Line 2: account .*607/).waitFor(soon);
    expect(await entryCalls(app, "POST")).toEqual([]);
  });

  it.each(["12500.50", "12500,50", "12 500,50"])("reads a pasted %j as a typed amount and saves 12,500.50", async (pasted) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await app.context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.getByText("13 entries").waitFor(soon);
    await page.getByRole("button", { name: "Quick Entry" }).click();
    const amount = page.getByRole("textbox", { name: "Debit amount 1" });
    await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
    await amount.focus();
    await page.keyboard.press("Control+V");
    await expect.poll(() => amount.inputValue(), soon).toBe(pasted);
    await expect.poll(async () => (await page.getByRole("textbox", { name: "Debit amount 2" }).textContent())!.replace(/[\u202f\u00a0]/g, " "), soon).toBe("2 375,10");
    await page.getByPlaceholder("Description of the entry...").fill("Achat collé");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    const stored = (await sandboxEntries(app, "search=Achat%20coll%C3%A9")).data[0]!;
    expect(stored.lines.map((l) => [l.account_num, l.debit, l.credit])).toEqual([
      ["600", 12500.5, 0],
      ["4456", 2375.1, 0],
      ["401", 0, 14875.6],
    ]);
  });

  it("reads in French", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    await app.page.evaluate(() => localStorage.setItem("vesk_lang", "fr"));
    await app.page.reload();
    await app.page.getByRole("button", { name: "Saisie Rapide" }).waitFor(soon);
  });
});

describe("entry templates and variables", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const calls = async (app: App, method: string, pattern: RegExp) =>
    ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === method && pattern.test(e.path));

  it("creates, edits and deletes a template after the confirmation", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/TemplateMaker" });
    const { page } = app;
    await page.getByText("1 template(s)").waitFor(soon);
    await page.getByRole("button", { name: "New Template" }).click();
    await page.getByRole("button", { name: "Autre" }).click();
    await page.getByRole("menu").getByRole("button", { name: "buy" }).click();
    await page.getByPlaceholder("ex: Achat TTC — TVA 20 %").fill("Achat TVA 20");
    await page.getByRole("textbox", { name: "Débit 1" }).fill("600");
    await page.getByRole("textbox", { name: "Débit 2" }).fill("4456");
    await page.getByRole("row").nth(2).getByRole("button", { name: "✏ Saisie" }).click();
    await page.getByRole("textbox", { name: "Expression ƒ 2" }).fill("Amt(600) * _tva20");
    await page.getByRole("button", { name: "Add Line" }).click();
    await page.getByRole("textbox", { name: "Crédit 3" }).fill("401");
    await page.getByRole("row").nth(3).getByRole("button", { name: "✏ Saisie" }).click();
    await page.getByRole("textbox", { name: "Expression ƒ 3" }).fill("@rest");
    await page.getByText("Ready to save").waitFor();
    await page.getByRole("button", { name: "Save Template" }).click();
    await page.getByText("2 template(s)").waitFor(soon);
    const [created] = await calls(app, "POST", /\/templates$/);
    expect(created!.status).toBe(201);

    await page.getByRole("button", { name: "Edit Achat TVA 20" }).click();
    await page.getByPlaceholder("ex: Achat TTC — TVA 20 %").fill("Achat TVA 20 %");
    await page.getByRole("button", { name: "Save Template" }).click();
    // The form shows the typed name too; the list's row appears only once the answer is in.
    await page.getByRole("button", { name: "Edit Achat TVA 20 %" }).waitFor(soon);
    const [patched] = await calls(app, "PATCH", /\/templates\/[^/]+$/);
    expect(patched!.status).toBe(200);

    // The program's own confirmation: a no sends nothing, a yes deletes.
    const ask = page.getByRole("alertdialog", { name: "Delete this template?" });
    await page.getByRole("button", { name: "Delete Achat TVA 20 %" }).click();
    await ask.getByRole("button", { name: "Cancel" }).click();
    await ask.waitFor({ state: "detached" });
    expect(await calls(app, "DELETE", /\/templates\//)).toHaveLength(0);
    await page.getByRole("button", { name: "Delete Achat TVA 20 %" }).click();
    await ask.getByRole("button", { name: "Delete" }).click();
    await page.getByText("1 template(s)").waitFor(soon);
    expect(await calls(app, "DELETE", /\/templates\//)).toHaveLength(1);
  });

  it("blocks two variables of one name, then saves in bulk and reloads", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/TemplateMaker" });
    const { page } = app;
    await page.getByText("1 template(s)").waitFor(soon);
    await page.getByRole("button", { name: "Variables", exact: true }).click();
    await page.getByRole("button", { name: "Add Variable" }).click();
    const last = (await page.getByRole("textbox", { name: /^Variable name/ }).count()) - 1;
    await page.getByRole("textbox", { name: `Variable name ${last + 1}` }).fill("_tva19");
    await page.getByRole("textbox", { name: `Variable value ${last + 1}` }).fill("0.2");
    await expect.poll(() => page.getByTestId(`status-${last}`).textContent()).toBe("!");
    expect(await page.getByRole("button", { name: "Save Variables" }).isDisabled()).toBe(true);
    await page.getByRole("textbox", { name: `Variable name ${last + 1}` }).fill("_tva20");
    await page.getByRole("button", { name: "Save Variables" }).click();
    await page.getByText("1 template(s)").waitFor(soon);
    const log = ((await app.sandbox.log()) as LogEntry[]).filter((e) => /\/variables/.test(e.path));
    expect(log.slice(-2).map((e) => `${e.method} ${e.path.replace(/.*\/companies\/1/, "")}`)).toEqual(["POST /variables/bulk", "GET /variables"]);
    // The editor shows no description: the stored ones survive the save.
    const token = app.host.store.entries().auth_token;
    const stored = (await (await fetch(`${app.sandbox.url}/api/v1/companies/1/variables`, { headers: { Authorization: `Bearer ${token}` } })).json()) as {
      name: string;
      description: string | null;
    }[];
    expect(stored.map((variable) => [variable.name, variable.description])).toEqual([
      ["_tva19", "TVA taux normal"],
      ["_tva9", "TVA taux réduit"],
      ["_tap", null],
      ["_tva20", null],
    ]);
  });
});

describe("the journal's layout in the window", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const overflowing = (page: App["page"], selector: string) =>
    page.locator(selector).evaluateAll((cells) => cells.filter((cell) => cell.scrollWidth > cell.clientWidth + 1).map((cell) => cell.textContent));

  it.each([1500, 900])("at %s px the journal view cuts no 13-digit figure and no name runs over the amounts", async (width) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries", viewport: { width, height: 800 } });
    const { page } = app;
    const big = 1234567890123.45;
    const lines = [
      { account_num: "401", debit: big, credit: 0, tier_id: "b0c1e000-0000-4000-8000-000000000003", label: "Règlement fournisseur de marchandises diverses de l'exercice", sort_order: 0 },
      { account_num: "512", debit: 0, credit: big, tier_id: null, label: null, sort_order: 1 },
    ];
    expect(await postToSandbox(app, "entries", { date: "2026-12-31", label: "Très grand règlement", lines, entry_source: "manual" })).toBe(201);
    await page.reload();
    await page.getByText("14 entries").waitFor(soon);
    await page.getByRole("button", { name: "Journal view" }).click();
    await page.getByText("1,234,567,890,123.45").first().waitFor(soon);
    expect(await overflowing(page, ".ais-ledger td")).toEqual([]);
    expect(await overflowing(page, ".ais-ledger .ais-line-account")).toEqual([]);
  });

  it("keeps the new entry's date picker inside the window and clear of the sidebar in Arabic at 900 x 600", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries", viewport: { width: 900, height: 600 } });
    const { page } = app;
    await page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await page.reload();
    await expect.poll(() => page.evaluate(() => document.documentElement.dir), soon).toBe("rtl");
    const ar = JSON.parse(await readFile(new URL("../src/modules/ais/i18n/ais.ar.json", import.meta.url), "utf8")) as { actions: { newEntry: string } };
    await page.getByRole("button", { name: ar.actions.newEntry }).click(soon);
    await page.locator(".ais-cal-toggle").first().click(soon);
    const panel = page.locator(".ais-cal-panel");
    await panel.waitFor(soon);
    const [box, sidebar] = await Promise.all([panel.boundingBox(), page.locator(".module-sidebar").boundingBox()]);
    expect(box!.x).toBeGreaterThanOrEqual(0);
    expect(box!.x + box!.width).toBeLessThanOrEqual(900);
    const overlap = Math.min(box!.x + box!.width, sidebar!.x + sidebar!.width) - Math.max(box!.x, sidebar!.x);
    expect(overlap).toBeLessThanOrEqual(0);
  });

  it("draws the template page opened first with its own styles, the chooser's search a line high", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/TemplateMaker" });
    const { page } = app;
    await page.getByText("1 template(s)").waitFor(soon);
    expect(await page.locator(".ais-toolbar").first().evaluate((el) => getComputedStyle(el).display)).toBe("flex");
    await page.goto(page.url().replace(/\/ais\/TemplateMaker.*/, "/ais/entries"));
    await page.getByRole("button", { name: "Quick Entry" }).click();
    await page.locator(".ais-tsel-current").click();
    const search = await page.locator(".ais-tsel-panel .ais-search").boundingBox();
    expect(search!.height).toBeLessThan(60);
  });

  it("keeps a 5,000-character label inside the entry's dialog, the dialog inside the window", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const label = `Libellé ${"très long ".repeat(500)}`.slice(0, 5000);
    const lines = [
      { account_num: "626", debit: 10, credit: 0, tier_id: null, label: null, sort_order: 0 },
      { account_num: "530", debit: 0, credit: 10, tier_id: null, label: null, sort_order: 1 },
    ];
    await postToSandbox(app, "entries", { date: "2026-12-31", label, lines, entry_source: "manual" });
    await page.reload();
    await page.getByText("14 entries").waitFor(soon);
    await page.getByRole("button", { name: /manual/ }).first().click();
    const dialog = page.getByRole("dialog");
    await dialog.getByText("Created by").waitFor(soon);
    const box = (await dialog.boundingBox())!;
    expect(box.y).toBeGreaterThanOrEqual(0);
    expect(box.y + box.height).toBeLessThanOrEqual(page.viewportSize()!.height);
    expect(await dialog.evaluate((el) => el.scrollWidth <= el.clientWidth)).toBe(true);
  });

  it("opens the document picker over the whole window, title and tab bars included", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries", viewport: { width: 900, height: 600 } });
    const { page } = app;
    await page.getByRole("button", { name: "New Entry" }).click();
    await page.getByRole("button", { name: /Attach Document/ }).click();
    const layer = await page.locator("[data-overlay]").boundingBox();
    expect(layer).toMatchObject({ x: 0, y: 0, width: 900, height: 600 });
    const dialog = await page.getByRole("dialog", { name: "Select a DMS Document" }).boundingBox();
    expect(dialog!.y).toBeGreaterThanOrEqual(0);
  });
});
