import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { mkdtemp, readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import * as XLSX from "xlsx";
import { startApp, type App } from "./support/app";
import { g50Dialog } from "./support/reportDialog";
import { typeDate } from "./support/dateField";
import { drawnAsTyped } from "./support/textDirection";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };
const spaced = (s: string | null) => (s ?? "").replace(/[\u202f\u00a0]/g, " ");

interface LogEntry {
  method: string;
  path: string;
  body?: { kind: string; keys?: string[]; fields?: string[] };
}

async function download(page: Page, click: () => Promise<void>) {
  const dir = await mkdtemp(join(tmpdir(), "vesk-stm-"));
  const [file] = await Promise.all([page.waitForEvent("download"), click()]);
  const path = join(dir, file.suggestedFilename());
  await file.saveAs(path);
  return { name: file.suggestedFilename(), path, bytes: await readFile(path) };
}

const AR = JSON.parse(readFileSync(new URL("../src/modules/ais/i18n/ais.ar.json", import.meta.url), "utf8")) as {
  statements: { report: string; export: string; list: { newBtn: string } };
};

describe("financial statements in the main window", () => {
  let app: App;
  afterEach(async () => {
    if (app?.pageErrors.length) console.log("page errors:", app.pageErrors);
    await app?.close();
  });

  it("shows company 1's books in the six views and exports a view", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    // WebKitGTK has no save picker: files leave as downloads.
    await page.evaluate(() => Object.defineProperty(window, "showSaveFilePicker", { value: undefined }));
    await typeDate(page, "From", "01/01/2026");
    await typeDate(page, "To", "31/12/2026");
    await page.getByText("5 écritures").waitFor(soon);

    await page.getByRole("tab", { name: "Balance Sheet" }).click();
    await typeDate(page, "As of", "31/12/2026");
    await page.getByRole("button", { name: "Calc Résultat" }).click();
    await page.getByText("Équilibré (résultat inclus)").waitFor(soon);
    expect(spaced(await page.getByTestId("bilan-totals").textContent())).toBe("2 811 750,00 / 2 811 750,00");

    await page.getByRole("tab", { name: "Income Statement" }).click();
    await expect.poll(async () => spaced(await page.getByTestId("tcr-result").textContent()), soon).toContain("275 000,00");
    await page.getByText("BÉNÉFICE", { exact: true }).waitFor();

    await page.getByRole("tab", { name: "Trial Balance" }).click();
    await page.getByText("Équilibré").first().waitFor(soon);
    const exported = await download(page, () => page.getByRole("button", { name: "Excel" }).click());
    expect(exported.name).toBe("Balance_2026-12-31.xlsx");
    const rows = XLSX.utils.sheet_to_json<unknown[]>(XLSX.read(exported.bytes).Sheets.Balance!, { header: 1 });
    expect(rows.at(-1)!.slice(1)).toEqual(["TOTAUX", 6_257_750, 6_257_750, 3_636_750, 3_636_750]);

    await page.getByRole("tab", { name: "General Ledger" }).click();
    await page.getByText(/\d+ comptes/).waitFor(soon);

    await page.getByRole("tab", { name: "Third-Party Balance" }).click();
    for (const chip of ["Tous 5", "Clients 2", "Fournisseurs 2", "Banques 1"]) await page.getByRole("button", { name: chip }).waitFor(soon);
    await page.getByText("Bibans Électronique").click();
    await expect.poll(async () => spaced(await page.getByTestId("tier-closing").textContent()), soon).toBe("Solde: 357 000,00 C");

    await page.getByRole("button", { name: "AR", exact: true }).click();
    expect(await page.locator("[dir=rtl]").count()).toBeGreaterThan(0);
  });

  it("the general ledger's summary holds the opening balance, the movements between its two dates and the closing balance, as its export says", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    await page.evaluate(() => Object.defineProperty(window, "showSaveFilePicker", { value: undefined }));
    await page.getByRole("tab", { name: "General Ledger" }).click();
    await typeDate(page, "From", "01/01/2026");
    await typeDate(page, "To", "31/12/2026");
    // 2026 alone: 411 took 238 000 + 119 000 and gave 238 000 after 2025's 833 000 each way (opening nil).
    const row = (num: string) => page.getByRole("row").filter({ has: page.locator("td:first-child", { hasText: new RegExp(`^${num}$`) }) }).first();
    const cells = async (num: string) => (await row(num).locator("td").allTextContents()).slice(2).map(spaced);
    await expect.poll(() => cells("411"), soon).toEqual(["—", "357 000,00", "238 000,00", "119 000,00"]);
    // 631's salaries of 2025 are no movement of 2026: the account is listed with its balance, opening and closing alike.
    const salaries = await cells("631");
    expect(salaries[1]).toBe("—");
    expect(salaries[2]).toBe("—");
    expect(salaries[3]).toBe(salaries[0]);
    expect(salaries[0]).not.toBe("—");
    const asked = ((await app.sandbox.log()) as (LogEntry & { query?: Record<string, string[]> })[]).filter((e) => e.path.endsWith("/trial-balance")).map((e) => e.query);
    expect(asked).toContainEqual(expect.objectContaining({ from: ["2026-01-01"], date: ["2026-12-31"] }));
    expect(asked).toContainEqual(expect.not.objectContaining({ from: expect.anything() }));
    const exported = await download(page, () => page.getByRole("button", { name: "Excel" }).click());
    const rows = XLSX.utils.sheet_to_json<unknown[]>(XLSX.read(exported.bytes).Sheets[XLSX.read(exported.bytes).SheetNames[0]!]!, { header: 1 });
    expect(rows.find((r) => r[0] === "411")?.slice(2, 6)).toEqual([0, 357_000, 238_000, 119_000]);
    const totals = rows.at(-1)!.slice(2, 6) as number[];
    expect(Math.round((totals[0]! + totals[1]! - totals[2]!) * 100)).toBe(Math.round(totals[3]! * 100));
  });

  it("shows each income statement line in its group's direction, a contrary balance between parentheses", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    const post = async (label: string, lines: unknown[]) => {
      const posted = await fetch(`${app.sandbox.url}/api/v1/companies/1/entries`, {
        method: "POST",
        headers: { Authorization: `Bearer ${app.host.store.entries().auth_token}`, "Content-Type": "application/json" },
        body: JSON.stringify({ date: "2026-06-30", label, lines, entry_source: "manual" }),
      });
      expect(posted.status).toBe(201);
    };
    // Supplies credited, and a charge booked negative, each beyond what the year holds on it: both
    // contrary to their charge group.
    await post("Régularisation de stock", [
      { account_num: "300", debit: 9000000, credit: 0, tier_id: null, label: null, sort_order: 0 },
      { account_num: "606", debit: 0, credit: 9000000, tier_id: null, label: null, sort_order: 1 },
    ]);
    await post("Frais postaux rectifiés", [
      { account_num: "626", debit: -9000000, credit: 0, tier_id: null, label: null, sort_order: 0 },
      { account_num: "512", debit: 0, credit: -9000000, tier_id: null, label: null, sort_order: 1 },
    ]);
    await typeDate(page, "From", "01/01/2026");
    await typeDate(page, "To", "31/12/2026");
    await page.getByRole("tab", { name: "Income Statement" }).click();
    const amountOf = async (num: string) => spaced(await page.getByRole("row").filter({ has: page.locator(".stm-chip", { hasText: new RegExp(`^${num}$`) }) }).first().locator("td").last().textContent());
    await expect.poll(() => amountOf("606"), soon).toMatch(/^\(\d[\d ]*,\d\d\)$/);
    expect(await amountOf("626")).toMatch(/^\(\d[\d ]*,\d\d\)$/);
  });

  it("reads Latin labels and file names as typed inside Arabic views", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    const label = "Achat marchandises TVA 19 %";
    const lines = [
      { account_num: "600", debit: 119, credit: 0, tier_id: null, label, sort_order: 0 },
      { account_num: "401", debit: 0, credit: 119, tier_id: "b0c1e000-0000-4000-8000-000000000003", label: null, sort_order: 1 },
    ];
    const posted = await fetch(`${app.sandbox.url}/api/v1/companies/1/entries`, {
      method: "POST",
      headers: { Authorization: `Bearer ${app.host.store.entries().auth_token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ date: "2026-06-30", label, lines, entry_source: "manual" }),
    });
    expect(posted.status).toBe(201);
    await typeDate(page, "From", "01/01/2026");
    await typeDate(page, "To", "31/12/2026");
    await page.getByRole("button", { name: "AR", exact: true }).click();
    const labelled = page.locator("td", { hasText: label });
    await labelled.first().click(soon);
    await expect.poll(() => labelled.count(), soon).toBe(2);
    for (const cell of await labelled.all()) expect(await drawnAsTyped(cell, label)).toBe(true);

    // The program in Arabic: the export card's file kinds keep their dot in front.
    await page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await page.reload();
    const dialog = await g50Dialog(page, { report: AR.statements.report, newReport: AR.statements.list.newBtn });
    await dialog.getByRole("button", { name: "Générer le G50" }).click();
    await page.getByRole("tab", { name: AR.statements.export }).click(soon);
    expect(await drawnAsTyped(page.getByRole("radio", { name: /PDF/ }), ".pdf")).toBe(true);
    await page.getByRole("radio", { name: /Word/ }).click();
    expect(await drawnAsTyped(page.locator(".stm-download"), ".docx")).toBe(true);
    // The company header's address keeps its number in front.
    expect(await drawnAsTyped(page.locator(".stm-share-company"), "12 Rue Didouche Mourad")).toBe(true);
  });

  it("generates a G50, shows it, saves it as PDF and files it into the library", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    // WebKitGTK has no save picker: files leave as downloads.
    await page.evaluate(() => Object.defineProperty(window, "showSaveFilePicker", { value: undefined }));
    const dialog = await g50Dialog(page);
    await dialog.getByRole("button", { name: "Générer le G50" }).click();
    await page.getByRole("table", { name: "G50" }).waitFor(soon);
    // The Solde column is drawn inside the viewer, not past its edge.
    const edges = await page.evaluate(() => {
      const viewer = document.querySelector(".stm-viewer")!.getBoundingClientRect();
      const cells = [...document.querySelectorAll("table[aria-label=G50] th:last-child, table[aria-label=G50] td:last-child")];
      return { viewer: viewer.right, cells: Math.max(...cells.map((c) => c.getBoundingClientRect().right)) };
    });
    expect(edges.cells).toBeLessThanOrEqual(edges.viewer);
    expect(spaced(await page.getByRole("row", { name: /Classe 4/ }).textContent())).toContain("238 000,00");

    const log = (await app.sandbox.log()) as LogEntry[];
    expect(log.find((e) => e.method === "POST" && e.path.endsWith("/statements"))!.body!.keys).toEqual(["report_type", "fiscal_year", "month"]);

    await page.getByRole("tab", { name: "Export" }).click();
    const pdf = await download(page, () => page.getByRole("button", { name: "Save as PDF" }).click());
    expect(pdf.name).toBe("SARL_Atlas_Distribution_G50_2026_03.pdf");
    expect(execFileSync("pdftotext", ["-layout", pdf.path, "-"], { encoding: "utf8" })).toContain("TOTAUX");
    await page.getByRole("radio", { name: /Word/ }).click();
    expect((await download(page, () => page.getByRole("button", { name: "Download .docx" }).click())).bytes.subarray(0, 2).toString()).toBe("PK");
    await page.getByRole("radio", { name: /Excel/ }).click();
    const xlsx = await download(page, () => page.getByRole("button", { name: "Download .xlsx" }).click());
    expect(XLSX.utils.sheet_to_json<unknown[]>(XLSX.read(xlsx.bytes).Sheets.G50!, { header: 1 })).toContainEqual([4, "Classe 4 — Tiers", 238_000, 38_000, 200_000]);

    // A filing the server refuses as too large ends with the library's own message, and can be sent again.
    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "POST", path: "/api/v1/companies/1/dms/documents", status: 413 } }),
    });
    await page.getByRole("button", { name: "Send to DMS" }).click();
    await expect.poll(() => page.locator(".stm-share").getByRole("alert").textContent(), soon).toBe("File too large (max 20 MB)");
    await page.getByRole("button", { name: "Send to DMS" }).click();
    await page.getByRole("button", { name: "Sent to DMS ✓" }).waitFor(soon);
    const upload = ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === "POST" && e.path.endsWith("/dms/documents")).at(-1)!;
    expect(upload.body!.fields).toEqual(["file", "title", "doc_type", "thumb_b64", "preview_full", "custom_fields"]);
  });

  it("ties company 2's balance sheet to its income statement", async () => {
    app = await startApp({ signIn: { ...ADMIN, companyId: "2" }, path: "/ais/statements" });
    const { page } = app;
    await page.getByRole("tab", { name: "Balance Sheet" }).click();
    await typeDate(page, "As of", "31/12/2026");
    await page.getByRole("button", { name: "Calc Résultat" }).click();
    await page.getByText("Équilibré (résultat inclus)").waitFor(soon);
    const resultLine = spaced(await page.getByRole("row", { name: /Résultat net de l'exercice/ }).locator("td").last().textContent());
    await page.getByRole("tab", { name: "Income Statement" }).click();
    await typeDate(page, "To", "31/12/2026");
    await expect.poll(async () => spaced(await page.getByTestId("tcr-result").textContent()), soon).toContain(resultLine);
  });

  it("clones, edits and deletes a statement template", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statementTemplates" });
    const { page } = app;
    await page.getByText("Mes modèles · 1").waitFor(soon);
    await page.getByTitle("Cloner ce modèle").first().click();
    await page.getByRole("button", { name: "Enregistrer" }).click();
    await page.getByText("Mes modèles · 2").waitFor(soon);
    await page.getByRole("row", { name: /Bilan SCF Standard \(copie\)/ }).getByTitle("Modifier").click();
    const name = page.getByRole("textbox", { name: "Nom du modèle" });
    await expect.poll(() => name.inputValue(), soon).toBe("Bilan SCF Standard (copie)");
    await name.fill("Bilan maison");
    await page.getByRole("button", { name: "Enregistrer" }).click();
    await page.getByText("Bilan maison").waitFor(soon);
    // The name is listed once its own request is answered; the rows follow it.
    const puts = async () =>
      ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === "PUT").map((e) => e.path.replace(/^.*statement-templates\//, ""));
    await expect.poll(puts, soon).toEqual([expect.stringMatching(/^\d+$/), expect.stringMatching(/^\d+\/rows$/)]);
    await page.getByRole("row", { name: /Bilan maison/ }).getByTitle("Supprimer").click();
    await page.getByRole("dialog").getByRole("button", { name: "Supprimer" }).click();
    await page.getByText("Mes modèles · 1").waitFor(soon);
  });
});
