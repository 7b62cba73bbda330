import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { typeDate } from "./support/dateField";
import { faultyFigures, postThirteenDigitEntry, THIRTEEN_DIGITS } from "./support/figureLayout";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };

const VIEWS: [string, (page: Page) => Promise<void>][] = [
  ["journal view", async (page) => {
    await page.getByRole("tab", { name: "Journal" }).click();
    await page.getByText("Très grands montants").click();
  }],
  ["balance sheet", async (page) => {
    await page.getByRole("tab", { name: "Balance Sheet" }).click();
    await typeDate(page, "As of", "31/12/2026");
  }],
  ["income statement", async (page) => {
    await page.getByRole("tab", { name: "Income Statement" }).click();
  }],
  ["general ledger summary", async (page) => {
    await page.getByRole("tab", { name: "General Ledger" }).click();
  }],
  ["general ledger of an account", async (page) => {
    await page.getByRole("tab", { name: "General Ledger" }).click();
    await page.getByRole("row", { name: /^411\D/ }).click();
  }],
  ["trial balance", async (page) => {
    await page.getByRole("tab", { name: "Trial Balance" }).click();
    await typeDate(page, "As of", "31/12/2026");
  }],
  ["third-party balances", async (page) => {
    await page.getByRole("tab", { name: "Third-Party Balance" }).click();
  }],
  ["G50", async (page) => {
    await page.getByRole("link", { name: "Report" }).click();
    await page.getByRole("button", { name: "New Report" }).first().click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("radio", { name: /G50/ }).click();
    await dialog.getByRole("combobox", { name: "Exercice fiscal" }).selectOption("2026");
    await dialog.getByRole("combobox", { name: "Mois" }).selectOption("6");
    await dialog.getByRole("button", { name: "Générer le G50" }).click();
  }],
];

describe("statement views at 900 px with 13-digit figures", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements", viewport: { width: 900, height: 700 } });
    expect(await postThirteenDigitEntry(app)).toBe(201);
  });
  afterAll(async () => {
    await app?.close();
  });

  it.each(VIEWS)("the %s cuts, wraps and overlaps no figure", async (_name, open) => {
    const { page } = app;
    await page.goto(page.url().replace(/\/ais\/.*/, "/ais/statements"));
    await typeDate(page, "From", "01/01/2026");
    await typeDate(page, "To", "31/12/2026");
    await open(page);
    // The fixture's figure, or a sum holding it, is on screen.
    await page.locator("td.num", { hasText: THIRTEEN_DIGITS }).first().waitFor(soon);
    expect(await faultyFigures(page)).toEqual([]);
  });
});
