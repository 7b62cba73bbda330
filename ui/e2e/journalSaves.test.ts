// The manual entry's save as the user meets it: an account the chart lacks is said on its line and
// nothing is sent until it is corrected; a refused save's band goes once the lines change; after a
// post, also one made as well as an earlier try, the list shows the new entry whatever was searched.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
const API = "/api/v1/companies/1";
const LABEL = "Frais de tenue de compte";

let app: App;
afterEach(async () => {
  await app?.close();
});

async function failNextPost(rule: Record<string, unknown>): Promise<void> {
  const res = await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ fail_next: { method: "POST", path: `${API}/entries`, ...rule } }),
  });
  expect(res.status).toBe(200);
}

const posts = async () => ((await app.sandbox.log()) as { method: string; path: string }[]).filter((e) => e.method === "POST" && e.path === `${API}/entries`).length;

const cell = (page: Page, name: string) => page.getByRole("textbox", { name });
const search = (page: Page) => page.getByRole("textbox", { name: "Search entries, accounts, or amounts..." });

async function typeEntry(page: Page, creditAccount: string): Promise<void> {
  await page.getByRole("button", { name: "New Entry" }).click();
  await page.getByPlaceholder("Description of the entry...").fill(LABEL);
  await cell(page, "Debit account 1").fill("626");
  await cell(page, "Debit amount 1").fill("120");
  await cell(page, "Credit account 2").fill(creditAccount);
  await cell(page, "Credit amount 2").fill("120");
}

describe("the manual entry's save", () => {
  it("says on its line that 5126 is not in the chart, sends nothing, and saves once it reads 512", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await typeEntry(page, "5126");
    const unknown = /^Line 2: account \u20685126\u2069 is not in the chart of accounts$/;
    await page.locator(".ais-line-fault").getByText(unknown).waitFor(soon);
    expect(await page.getByTestId("save-why").textContent()).toMatch(unknown);
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").getByText(unknown).waitFor(soon);
    expect(await posts()).toBe(0);

    await cell(page, "Credit account 2").fill("512");
    await page.getByRole("status").filter({ hasText: "Balanced" }).waitFor(soon);
    expect(await page.locator(".ais-line-fault").count()).toBe(0);
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByText("14 entries").waitFor(soon);
    expect(await posts()).toBe(1);
  }, 60_000);

  it("drops a refused save's band once the lines change, and keeps it while they do not", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await typeEntry(page, "512");
    await failNextPost({ status: 400, error: "Account 512 is closed" });
    await page.getByRole("button", { name: "Save Entry" }).click();
    const band = page.locator(".ais-error-band").filter({ hasText: "Account 512 is closed" });
    await band.waitFor(soon);
    await page.getByPlaceholder("Description of the entry...").fill(`${LABEL} mars`);
    expect(await band.count()).toBe(1);

    await cell(page, "Credit account 2").fill("530");
    await band.waitFor({ state: "detached", ...soon });
  }, 60_000);

  it("after posting as well as a stored earlier try, the list searched for something else shows the new entry", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await search(page).fill("Soummam");
    await page.getByText("2 entries").waitFor(soon);

    await typeEntry(page, "512");
    await failNextPost({ effect: "lose_answer" });
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").filter({ hasText: /It may have been saved all the same/ }).waitFor(soon);
    await cell(page, "Debit amount 1").fill("135");
    await cell(page, "Credit amount 2").fill("135");
    await page.getByRole("button", { name: "Save Entry" }).click();
    const question = page.getByRole("alertdialog", { name: "The earlier save was stored" });
    await question.getByRole("button", { name: "Post the changed entry as well" }).click();

    await page.getByText("15 entries").waitFor(soon);
    expect(await posts()).toBe(2);
    expect(await search(page).inputValue()).toBe("");
    await expect.poll(() => page.locator(".ais-entry-label").filter({ hasText: LABEL }).count(), soon).toBe(2);
  }, 90_000);
});
