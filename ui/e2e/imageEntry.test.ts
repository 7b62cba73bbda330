import type { Request } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { openInvoice } from "./support/imageEntry";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };

const postedEntries = (app: App) => {
  const bodies: Record<string, unknown>[] = [];
  app.page.on("request", (request: Request) => {
    if (request.method() === "POST" && /\/companies\/1\/entries$/.test(new URL(request.url()).pathname)) {
      bodies.push(JSON.parse(request.postData() ?? "null"));
    }
  });
  return bodies;
};

describe("image-assisted entry", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("saves the proposed purchase, refuses an unbalanced one and keeps the corrections when the server fails", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const bodies = postedEntries(app);
    await openInvoice(app.page, soon);

    const vat = page.getByLabel("Montant 4456");
    await vat.fill("25000");
    await page.getByRole("button", { name: /Valider l'écriture/ }).click();
    await page.getByText("L'écriture doit être équilibrée").waitFor();
    await vat.fill("30000");

    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "POST", path: "/api/v1/companies/1/entries", status: 500 } }),
    });
    await page.getByLabel("Libellé").fill("Facture corrigée");
    await page.getByRole("button", { name: /Valider l'écriture/ }).click();
    await page.getByRole("alert").waitFor(soon);
    expect(await page.getByLabel("Libellé").inputValue()).toBe("Facture corrigée");
    expect(bodies).toHaveLength(1);

    await page.getByRole("button", { name: /Valider l'écriture/ }).click();
    await page.getByRole("button", { name: "Image Entry" }).waitFor(soon);
    expect(bodies).toHaveLength(2);
    expect(bodies[1]).toMatchObject({ entry_type: "achat", ref_code: null, date: "2026-05-14", dms_ref_id: null, label: "Facture corrigée" });
    const lines = bodies[1].lines as { sort_order: number; tier_id: unknown; account_num: string }[];
    expect(lines.map((l) => [l.account_num, l.sort_order, l.tier_id])).toEqual([
      ["380", 0, null],
      ["4456", 1, null],
      ["401001", 2, null],
    ]);
    expect(app.pageErrors.filter((e) => !/500|Injected/.test(e))).toEqual([]);
  });

  it("links the document attached from the picker", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const bodies = postedEntries(app);
    await openInvoice(app.page, soon);
    await page.getByRole("button", { name: /Joindre un document/ }).click();
    const picker = page.getByRole("dialog", { name: "Select a DMS Document" });
    await picker.getByRole("button", { name: /Reçu caisse 0042\.png/ }).click();
    await expect.poll(() => picker.count()).toBe(0);
    await page.getByRole("button", { name: /Valider l'écriture/ }).click();
    await expect.poll(() => bodies.length, soon).toBe(1);
    expect(bodies[0].dms_ref_id).toBe("2");
  });

  it("the manual form sends a picked document as a reference", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const bodies = postedEntries(app);
    await page.getByRole("button", { name: "New Entry" }).click(soon);
    await page.getByRole("button", { name: /Attach Document/ }).click();
    await page.getByRole("dialog").getByRole("button", { name: /Reçu caisse 0042\.png/ }).click();
    await page.locator(".ais-doc-chip", { hasText: "Reçu caisse 0042.png" }).waitFor();
    await page.getByRole("textbox", { name: "Debit account 1" }).fill("626");
    await page.getByRole("textbox", { name: "Debit amount 1" }).fill("100");
    await page.getByRole("textbox", { name: "Credit account 2" }).fill("530");
    await page.getByRole("textbox", { name: "Credit amount 2" }).fill("100");
    await page.getByPlaceholder("Description of the entry...").fill("Timbres");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await expect.poll(() => bodies.length, soon).toBe(1);
    expect(bodies[0].dms_refs).toEqual([expect.objectContaining({ id: "2", text: "Reçu caisse 0042.png" })]);
  });
});
