// A create whose answer was lost is looked for before the next create sends anything: the third
// party and the account are found stored and not created a second time, also after the reference
// was changed since.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
const API = "/api/v1/companies/1";
const LOST = /The connection to the server failed before its answer\. It may have been saved all the same/;

let app: App;
afterEach(async () => {
  await app?.close();
});

async function loseNextAnswer(method: string, path: string): Promise<void> {
  const res = await fetch(`${app.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: { method, path, effect: "lose_answer" } }) });
  expect(res.status).toBe(200);
}

const posts = async (path: string) => ((await app.sandbox.log()) as { method: string; path: string }[]).filter((e) => e.method === "POST" && e.path === path).length;

async function newTierLost(page: Page): Promise<void> {
  await page.locator('tr[data-ref="001"]').waitFor(soon);
  await page.getByRole("button", { name: /TIERS/ }).click();
  await expect.poll(() => page.getByLabel("Réf.").inputValue(), soon).toBe("004");
  await page.getByPlaceholder("Clients 004").fill("Tlemcen Textiles");
  await loseNextAnswer("POST", `${API}/tiers`);
  await page.getByRole("button", { name: "CRÉER LE TIERS" }).click();
  await page.getByRole("alert").filter({ hasText: LOST }).waitFor(soon);
}

const KEPT = "The earlier try stored it: 004 · Tlemcen Textiles. Nothing was sent again.";

describe("a create whose answer was lost", () => {
  it("a third party: the next create says the earlier try stored it, not that ref 004 exists", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/tiers" });
    const { page } = app;
    await newTierLost(page);
    expect(await page.getByText("La référence 004 existe déjà").count()).toBe(0);

    await page.getByRole("button", { name: "CRÉER LE TIERS" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe(`✓ ${KEPT}`);
    await page.locator('tr[data-ref="004"]').waitFor(soon);
    expect(await posts(`${API}/tiers`)).toBe(1);
  }, 60_000);

  it("a third party whose ref was changed to 005 since: asked first, and keeping the stored one creates no second", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/tiers" });
    const { page } = app;
    await newTierLost(page);
    await page.getByLabel("Réf.").fill("005");

    await page.getByRole("button", { name: "CRÉER LE TIERS" }).click();
    const question = page.getByRole("alertdialog", { name: "The earlier try stored it" });
    await question.waitFor(soon);
    expect(await question.textContent()).toContain("004 · Tlemcen Textiles");
    await question.getByRole("button", { name: "Keep only the stored one" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe(`✓ ${KEPT}`);
    await page.locator('tr[data-ref="004"]').waitFor(soon);
    expect(await page.locator('tr[data-ref="005"]').count()).toBe(0);
    expect(await posts(`${API}/tiers`)).toBe(1);
  }, 60_000);

  it("an account: the server says not when it stored it, so the user is asked, not told “5126 already exists”", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts" });
    const { page } = app;
    await page.locator('tr[data-num="512"]').waitFor(soon);
    await page.getByRole("button", { name: /NEW/ }).click();
    await page.getByPlaceholder("101, 4457, 512…").fill("5126");
    await page.getByPlaceholder("Share Capital").first().fill("Banque du Sud");
    await loseNextAnswer("POST", `${API}/accounts`);
    await page.getByRole("button", { name: "Create" }).click();
    await page.getByRole("alert").filter({ hasText: LOST }).waitFor(soon);

    await page.getByRole("button", { name: "Create" }).click();
    const question = page.getByRole("alertdialog", { name: "Is this the one you just created?" });
    await question.waitFor(soon);
    expect(await question.textContent()).toContain("5126 · Banque du Sud");
    await question.getByRole("button", { name: "Yes, it is the one" }).click();
    await expect.poll(() => page.getByRole("status").textContent(), soon).toBe("✓ The earlier try stored it: 5126 · Banque du Sud. Nothing was sent again.");
    expect(await page.getByText("5126 already exists").count()).toBe(0);
    expect(await posts(`${API}/accounts`)).toBe(1);
  }, 60_000);
});
