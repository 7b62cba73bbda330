// A fiscal-year close held past the client's time bound and stored after: the page says it may
// have been saved, reads the list again when the bound ends and on each visit, and shows the year
// closed once a read does, the warning gone.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { holdRoute } from "./support/heldRoute";
import { loggedRequests } from "./support/sandboxLog";
import { ANSWER_TOLD, answerNext } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
// The client gives up a request after its 20 s bound; a busy machine adds its own delay.
const afterBound = { timeout: 45_000 };
const CLOSE = "/api/v1/companies/1/fiscal-years/11/close";
const LIST = "/api/v1/companies/1/fiscal-years";

let app: App;
afterEach(async () => {
  await app?.close();
});

const row = (page: Page, status: "OPEN" | "CLOSED") => page.locator('tr[data-year="2026"]', { hasText: status });
const warning = (page: Page) => page.getByRole("alert").filter({ hasText: ANSWER_TOLD["no answer"] });
const logged = (method: string, path: string) => loggedRequests(app.sandbox, method, path);

async function open(page: Page, path: string) {
  await page.evaluate((target) => {
    history.pushState(null, "", target);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
}

/** Starts the close of 2026, whose answer the sandbox holds until the test releases it. */
async function closeHeld(page: Page): Promise<void> {
  await row(page, "OPEN").waitFor(soon);
  await answerNext(app.sandbox.url, "POST", CLOSE, "no answer");
  await page.locator('tr[data-year="2026"]').getByRole("button", { name: "CLOSE" }).click();
  await page.getByRole("alertdialog", { name: "Close fiscal year 2026?" }).getByRole("button", { name: "Close 2026" }).click();
}

/** Lets the held close run on the server and waits until it is stored. */
async function storeHeldClose(): Promise<void> {
  expect(await (await fetch(`${app.sandbox.url}/__sandbox/release`, { method: "POST" })).json()).toEqual({ released: 1 });
  await expect.poll(async () => (await logged("POST", CLOSE)).at(-1)?.status, soon).toBe(200);
}

describe("a fiscal-year close stored after the client gave up", () => {
  it("is shown closed by the list read when its bound ends, and the warning goes", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/fiscal-year" });
    const { page } = app;
    await row(page, "OPEN").waitFor(soon);
    // The read at the bound's end waits in the browser until the server has stored the close.
    const reread = await holdRoute(page, /\/companies\/1\/fiscal-years$/, "GET");
    await closeHeld(page);
    await warning(page).waitFor(afterBound);
    await storeHeldClose();
    await reread.release();
    await row(page, "CLOSED").waitFor(soon);
    await warning(page).waitFor({ state: "detached", ...soon });
  }, 90_000);

  it("is shown closed when the page is visited again, the warning standing until then", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/fiscal-year" });
    const { page } = app;
    await closeHeld(page);
    await warning(page).waitFor(afterBound);
    // The read at the bound's end finds the close still held: the year stays open, told as unsure.
    await expect.poll(async () => (await logged("GET", LIST)).at(-1)?.status, soon).toBe(200);
    await storeHeldClose();
    await row(page, "OPEN").waitFor(soon);
    expect(await warning(page).count()).toBe(1);

    const reads = (await logged("GET", LIST)).length;
    await open(page, "/ais/accounts");
    await page.locator('tr[data-num="512"]').waitFor(soon);
    await open(page, "/ais/fiscal-year");
    await row(page, "CLOSED").waitFor(soon);
    await warning(page).waitFor({ state: "detached", ...soon });
    expect((await logged("GET", LIST)).length).toBeGreaterThan(reads);
  }, 90_000);
});
