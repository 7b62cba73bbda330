// With the program in Arabic, text users typed in Latin letters (labels, names, places, formulas)
// reads as typed wherever the journal, the books and the templates show it.
import { readFileSync } from "node:fs";
import type { Locator, Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { drawnAsTyped } from "./support/textDirection";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };

const AR = JSON.parse(readFileSync(new URL("../src/modules/ais/i18n/ais.ar.json", import.meta.url), "utf8")) as {
  actions: { quickEntry: string; newEntry: string };
  templates: { list: { edit: string } };
};

// Each one is drawn out of order at the end or the start of a right-to-left box unless it is set
// apart: a trailing sign, a leading sign, a leading number.
const LABEL = "Achat marchandises TVA 19 %";
const LINE_LABEL = "Remise 5 %";
const TEMPLATE = "Achat TVA 19 %";
const FORMULA = "=Amt(600)*_tva19";
const BASE_LABEL = "Base HT 19 %";
const SETIF = { ref: "001", wilaya: "19 - Sétif" };
const SUPPLIER_ID = "b0c1e000-0000-4000-8000-000000000003";

async function post(app: App, path: string, body: unknown) {
  const res = await fetch(`${app.sandbox.url}/api/v1/companies/1${path}`, {
    method: "POST",
    headers: { Authorization: `Bearer ${app.host.store.entries().auth_token}`, "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
  expect(res.status).toBe(201);
}

const entryRow = (page: Page) => page.locator(".ais-entry-row", { hasText: LABEL });

const PLACES: { place: string; path: string; text: string; reach: (page: Page) => Promise<Locator> }[] = [
  { place: "entry card", path: "/ais/entries", text: LABEL, reach: async (page) => entryRow(page) },
  {
    place: "entry card's line",
    path: "/ais/entries",
    text: LINE_LABEL,
    reach: async (page) => {
      await entryRow(page).click(soon);
      return page.locator(".ais-line-row", { hasText: LINE_LABEL });
    },
  },
  {
    place: "entry detail",
    path: "/ais/entries",
    text: LABEL,
    reach: async (page) => {
      await entryRow(page).getByTitle("View details").click(soon);
      return page.getByRole("dialog");
    },
  },
  {
    place: "journal view",
    path: "/ais/entries",
    text: LABEL,
    reach: async (page) => {
      await page.getByRole("button", { name: "Journal view" }).click(soon);
      return page.locator(".ais-ledger-row", { hasText: LABEL });
    },
  },
  {
    place: "account ledger",
    path: "/ais/ledger",
    text: LABEL,
    reach: async (page) => {
      await page.getByRole("button", { name: "account", exact: true }).click(soon);
      await page.getByRole("option", { name: /^600/ }).click();
      return page.locator("tr.books-row", { hasText: LABEL });
    },
  },
  { place: "third parties' list", path: "/ais/tiers", text: SETIF.wilaya, reach: async (page) => page.locator(`tr[data-ref="${SETIF.ref}"]`).first() },
  { place: "template list", path: "/ais/TemplateMaker", text: TEMPLATE, reach: async (page) => page.locator(".ais-entry-row", { hasText: TEMPLATE }) },
  ...[FORMULA, BASE_LABEL].map((text) => ({
    place: `template line ${text}`,
    path: "/ais/TemplateMaker",
    text,
    reach: async (page: Page) => {
      await page.locator(".ais-entry-row", { hasText: TEMPLATE }).click(soon);
      return page.locator(".ais-line-row", { hasText: text });
    },
  })),
  {
    place: "quick entry's templates",
    path: "/ais/entries",
    text: TEMPLATE,
    reach: async (page) => {
      await page.getByRole("button", { name: AR.actions.quickEntry }).click(soon);
      await page.locator(".ais-tsel-current").click(soon);
      return page.locator(".ais-tsel-panel");
    },
  },
];

describe("Latin text typed by users, shown in Arabic", () => {
  let app: App;
  afterEach(async () => {
    if (app?.pageErrors.length) console.log("page errors:", app.pageErrors);
    await app?.close();
  });

  it("reads as typed in the journal, the books and the templates", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await post(app, "/entries", {
      date: "2026-12-20",
      label: LABEL,
      entry_source: "manual",
      lines: [
        { account_num: "600", debit: 119, credit: 0, tier_id: null, label: LINE_LABEL, sort_order: 0 },
        { account_num: "401", debit: 0, credit: 119, tier_id: SUPPLIER_ID, label: null, sort_order: 1 },
      ],
    });
    await post(app, "/templates", {
      name: TEMPLATE,
      template_type: "buy",
      lines: [
        { account_num: "600", side: "debit", is_input: true, label_override: BASE_LABEL },
        { account_num: "4456", side: "debit", is_input: false, expr: FORMULA },
        { account_num: "401", side: "credit", is_input: false, expr: "@rest" },
      ],
    });
    await page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));

    const drawn: Record<string, boolean | null> = {};
    for (const { place, path, text, reach } of PLACES) {
      await page.goto(`${app.appUrl}${path}`);
      const scope = await reach(page);
      await scope.getByText(text).first().waitFor(soon);
      drawn[place] = await drawnAsTyped(scope, text);
    }
    expect(drawn).toEqual(Object.fromEntries(PLACES.map(({ place }) => [place, true])));

    // A formula being edited is left-to-right text too: its "=" stays in front.
    await page.goto(`${app.appUrl}/ais/TemplateMaker`);
    await page.getByRole("button", { name: `${AR.templates.list.edit} ${TEMPLATE}` }).click(soon);
    const formula = page.getByRole("textbox", { name: "Expression ƒ 2" });
    await expect.poll(() => formula.inputValue(), soon).toBe(FORMULA);
    expect(await formula.evaluate((input) => getComputedStyle(input).direction)).toBe("ltr");
  });

  it("shows a formula or a label typed in Latin letters as typed in the fields that hold them", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statementTemplates" });
    const { page } = app;
    await page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await page.reload();
    await expect.poll(() => page.evaluate(() => document.documentElement.dir), soon).toBe("rtl");
    await page.getByTitle("Cloner ce modèle").first().click(soon);
    const formula = page.getByRole("textbox", { name: "Formule" }).first();
    await formula.fill("=1+1");
    // Set apart from the page's direction, "=1+1" never reads "1+1=".
    expect(await formula.evaluate((input) => [input.matches(":dir(ltr)"), getComputedStyle(input).direction])).toEqual([true, "ltr"]);

    await page.goto(`${app.appUrl}/ais/entries`);
    await page.getByRole("button", { name: AR.actions.newEntry }).click(soon);
    const label = page.locator(".ais-label-field input");
    await label.fill(LABEL);
    expect(await label.evaluate((input) => getComputedStyle(input).direction)).toBe("ltr");
  });

  it("writes a negative computed amount with its sign in front", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const creditNote = "Avoir fournisseur";
    await post(app, "/templates", {
      name: creditNote,
      template_type: "buy",
      lines: [
        { account_num: "600", side: "debit", is_input: true },
        { account_num: "4456", side: "debit", is_input: false, expr: "Amt(600)*0.09" },
        { account_num: "401", side: "credit", is_input: false, expr: "@rest" },
      ],
    });
    await page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await page.reload();
    await page.getByRole("button", { name: AR.actions.quickEntry }).click(soon);
    await page.locator(".ais-tsel-current").click(soon);
    await page.locator(".ais-tsel-panel").getByText(creditNote).click(soon);
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("-5");
    const vat = page.getByRole("textbox", { name: "Debit amount 2" });
    await expect.poll(() => vat.textContent(), soon).toBe("-0,45");
    expect(await drawnAsTyped(vat, "-0,45")).toBe(true);
    expect(await drawnAsTyped(page.getByRole("textbox", { name: "Credit amount 3" }), "-5,45")).toBe(true);
  });
});
