// A read the sandbox holds unanswered is stopped by the page once the user leaves the page (or the
// view) that asked for it; the page shown again reads anew.
import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { answerNext } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
const DOCUMENTS = "/api/v1/companies/1/dms/documents";
const TRIAL_BALANCE = "/api/v1/companies/1/trial-balance";
const DOCUMENT_COUNTS = "/api/v1/companies/1/dms/documents/counts";

interface LogEntry {
  method: string;
  path: string;
}

let app: App;
afterEach(async () => {
  await app?.close();
});

async function open(page: Page, path: string) {
  await page.evaluate((target) => {
    history.pushState(null, "", target);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
}

const asked = async (path: string) => ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === "GET" && e.path === path).length;

/** Holds the next read of `path` in the sandbox; resolves with a wait for the page to give it up. */
async function holdNextRead(page: Page, path: string): Promise<{ reached: () => Promise<void>; stopped: Promise<Request> }> {
  const before = await asked(path);
  await answerNext(app.sandbox.url, "GET", path, "no answer");
  const stopped = page.waitForEvent("requestfailed", { predicate: (request) => new URL(request.url()).pathname === path, ...soon });
  return { reached: () => expect.poll(() => asked(path), soon).toBe(before + 1).then(() => undefined), stopped };
}

describe("a read still held when the user leaves", () => {
  it("is stopped when the library is left, and the library shown again reads its list anew", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts" });
    const { page } = app;
    const held = await holdNextRead(page, DOCUMENTS);
    await open(page, "/dms/main");
    await held.reached();
    await open(page, "/ais/accounts");
    await held.stopped;
    const reads = await asked(DOCUMENTS);
    await open(page, "/dms/main");
    await page.getByTestId("doc-card").first().waitFor(soon);
    expect(await asked(DOCUMENTS)).toBe(reads + 1);
  });

  it("is stopped when another view of the statements is shown", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/statements" });
    const { page } = app;
    await page.getByRole("tab", { name: "Journal", selected: true }).waitFor(soon);
    const held = await holdNextRead(page, TRIAL_BALANCE);
    await page.getByRole("tab", { name: "Trial Balance" }).click();
    await held.reached();
    await page.getByRole("tab", { name: "Journal" }).click();
    await held.stopped;
  });

  it("is stopped when a document's view is left before its file is in", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    await page.getByTestId("doc-card").first().waitFor(soon);
    const held = await holdNextRead(page, `${DOCUMENTS}/2/raw`);
    await open(page, "/dms/main/view/2");
    await held.reached();
    await open(page, "/dms/main");
    await held.stopped;
  });

  it("is stopped when a one-off read's page is left for another page of the same module", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts" });
    const { page } = app;
    const held = await holdNextRead(page, DOCUMENT_COUNTS);
    await open(page, "/dms/correspondents");
    await held.reached();
    await open(page, "/dms/tags");
    await held.stopped;
  });
});
