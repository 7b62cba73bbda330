import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { typeDate } from "./support/dateField";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };
const SETIF = "b0c1e000-0000-4000-8000-000000000001";
const SOUMMAM = "b0c1e000-0000-4000-8000-000000000003";

// Thirteen digits and the cents on both sides of the books, so every view and total holds such figures.
const BIG = 9_876_543_210_987.65;
const SMALLER = 1_234_567_890_123.45;
const FIXTURE = [
  { account_num: "411", debit: BIG, credit: 0, tier_id: SETIF, label: null, sort_order: 0 },
  { account_num: "700", debit: 0, credit: BIG, tier_id: null, label: null, sort_order: 1 },
  { account_num: "600", debit: SMALLER, credit: 0, tier_id: null, label: null, sort_order: 2 },
  { account_num: "401001", debit: 0, credit: SMALLER, tier_id: SOUMMAM, label: null, sort_order: 3 },
];

/**
 * The figure cells whose text is cut by its cell, wrapped onto a second line, run past its cell
 * into a neighbour, or drawn past the edge of a box that clips it (the window included).
 */
function faultyFigures(page: Page) {
  return page.locator("td.num").evaluateAll((cells) =>
    cells.flatMap((cell) => {
      const text = cell.textContent ?? "";
      if (!/\d/.test(text)) return [];
      const range = document.createRange();
      range.selectNodeContents(cell);
      const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      const drawn = range.getBoundingClientRect();
      const box = cell.getBoundingClientRect();
      let clip = { left: 0, right: document.documentElement.clientWidth };
      for (let up = cell.parentElement; up; up = up.parentElement) {
        if (getComputedStyle(up).overflowX === "visible") continue;
        const edge = up.getBoundingClientRect();
        clip = { left: Math.max(clip.left, edge.left + up.clientLeft), right: Math.min(clip.right, edge.left + up.clientLeft + up.clientWidth) };
      }
      const faults = [
        cell.scrollWidth > cell.clientWidth + 1 && "cut",
        lines.size > 1 && "wrapped",
        (drawn.left < box.left - 0.5 || drawn.right > box.right + 0.5) && "overlaps",
        (box.left < clip.left - 0.5 || box.right > clip.right + 0.5) && "outside",
      ].filter(Boolean);
      return faults.length > 0 ? [`${text}: ${faults.join(", ")}`] : [];
    }),
  );
}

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
    const token = app.host.store.entries().auth_token;
    const posted = await fetch(`${app.sandbox.url}/api/v1/companies/1/entries`, {
      method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ date: "2026-06-30", label: "Très grands montants", lines: FIXTURE, entry_source: "manual" }),
    });
    expect(posted.status).toBe(201);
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
    await page.locator("td.num", { hasText: /\d\D\d{3}\D\d{3}\D\d{3}\D\d{3},\d\d/ }).first().waitFor(soon);
    expect(await faultyFigures(page)).toEqual([]);
  });
});
