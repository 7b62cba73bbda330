// Leaving while a write runs or may have been stored asks first and names the write: signing out
// while an entry's post is held, switching company after its answer was lost (the typed entry
// stays when the user stays), closing the tab it was made from; signing out while an upload is
// sent, and before its request starts, and after its answer was lost, until saving again finds it stored; signing out after a
// note's answer was lost, its box cleared since.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { holdRoute } from "./support/heldRoute";
import { answerNext } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
const API = "/api/v1/companies/1";
const LABEL = "Timbres fiscaux mars";
const RUNNING = "A journal entry is still being saved.";
const UNSURE = `A journal entry “${LABEL}” may have been saved: its answer was lost and it was not looked for yet.`;

let app: App;
afterEach(async () => {
  await app?.close();
});

const labelField = (page: Page) => page.getByPlaceholder("Description of the entry...");

async function typeEntry(page: Page): Promise<void> {
  await page.getByText(/^\d+ entries$/).first().waitFor(soon);
  await page.getByRole("button", { name: "New Entry" }).click();
  await labelField(page).fill(LABEL);
  await page.getByRole("textbox", { name: "Debit account 1" }).fill("626");
  await page.getByRole("textbox", { name: "Debit amount 1" }).fill("250");
  await page.getByRole("textbox", { name: "Credit account 2" }).fill("512");
  await page.getByRole("textbox", { name: "Credit amount 2" }).fill("250");
}

/** A typed entry whose post the server holds, the page saying it is saving. */
async function entryPostHeld() {
  app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
  const { page } = app;
  await typeEntry(page);
  const held = await holdRoute(page, /\/entries$/, "POST");
  await page.getByRole("button", { name: "Save Entry" }).click();
  await page.getByText("Saving…").first().waitFor(soon);
  return { page, held };
}

async function chooseFile(page: Page): Promise<void> {
  await page.getByLabel("Choose a file").setInputFiles({ name: "bail-commercial.txt", mimeType: "text/plain", buffer: Buffer.from("Bail commercial, local de Bab Ezzouar") });
  await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
}

async function chooseInUserMenu(page: Page, item: string): Promise<void> {
  await page.getByRole("button", { name: /admin@vesk\.dz/ }).click(soon);
  await page.getByRole("menuitem", { name: item }).click();
}

/** The question asked, with its text; the user stays. */
async function stayAfter(page: Page, title: string, told: string): Promise<void> {
  const question = page.getByRole("alertdialog", { name: title });
  await question.waitFor(soon);
  expect(await question.textContent()).toContain(told);
  await question.getByRole("button", { name: "Stay" }).click();
  await question.waitFor({ state: "detached", ...soon });
}

describe("leaving while a write is unfinished", () => {
  it("signing out while an entry's post runs names it; staying keeps the session", async () => {
    const { page, held } = await entryPostHeld();

    await chooseInUserMenu(page, "Sign out");
    await stayAfter(page, "Sign out while a change is unfinished?", RUNNING);
    expect(app.host.callsOf("delete_token")).toEqual([]);
    expect(app.host.callsOf("show_splash_window")).toEqual([]);
    await held.release();
  }, 60_000);

  it("switching company after an entry's answer was lost names it; staying keeps what was typed, going on shows the sign-in window", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await typeEntry(page);
    const rule = { fail_next: { method: "POST", path: `${API}/entries`, effect: "lose_answer" } };
    expect((await fetch(`${app.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(rule) })).status).toBe(200);
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").filter({ hasText: "It may have been saved all the same" }).waitFor(soon);

    await chooseInUserMenu(page, "Switch");
    await stayAfter(page, "Switch company while a change is unfinished?", UNSURE);
    expect(await labelField(page).inputValue()).toBe(LABEL);
    expect(app.host.callsOf("show_splash_window")).toEqual([]);

    await chooseInUserMenu(page, "Switch");
    await page.getByRole("alertdialog", { name: "Switch company while a change is unfinished?" }).getByRole("button", { name: "Switch anyway" }).click();
    await expect.poll(() => app.host.callsOf("show_splash_window").length, soon).toBe(1);
  }, 60_000);

  it("closing the tab an entry's post runs from names it; staying keeps the tab", async () => {
    const { page, held } = await entryPostHeld();

    const tab = (path: string) => page.locator(`[data-tab-path="${path}"]`);
    await tab("/ais").waitFor(soon);
    await tab("/ais").click({ button: "middle" });
    await stayAfter(page, "Close the tab while a change is unfinished?", RUNNING);
    expect(await tab("/ais").count()).toBe(1);
    await held.release();
  }, 60_000);

  it("signing out while an upload is sent names its file", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile(page);
    const held = await holdRoute(page, /\/dms\/documents$/, "POST");
    const sent = page.waitForRequest((request) => request.method() === "POST" && /\/dms\/documents$/.test(request.url()), soon);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await sent;

    await chooseInUserMenu(page, "Sign out");
    await stayAfter(page, "Sign out while a change is unfinished?", "A document upload “bail-commercial.txt” is still being saved.");
    expect(app.host.callsOf("delete_token")).toEqual([]);
    await held.release();
  }, 60_000);

  it("signing out before an upload's request starts names its file; staying, the upload goes on", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    // The library's limits are read as the file is chosen; that read failing, the upload's first
    // step reads them again, and that read is held: the upload's request cannot start.
    let reads = 0;
    let release!: () => void;
    const gate = new Promise<void>((done) => (release = done));
    let readAgain!: () => void;
    const firstStep = new Promise<void>((done) => (readAgain = done));
    await page.route(/\/dms\/storage\/stats$/, async (route) => {
      reads += 1;
      if (reads === 1) return route.fulfill({ status: 503, contentType: "application/json", body: "{}" });
      readAgain();
      await gate;
      await route.continue();
    });
    await chooseFile(page);
    const posts: string[] = [];
    page.on("request", (request) => void (request.method() === "POST" && /\/dms\/documents$/.test(request.url()) && posts.push(request.url())));
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await firstStep;

    await chooseInUserMenu(page, "Sign out");
    await stayAfter(page, "Sign out while a change is unfinished?", "A document upload “bail-commercial.txt” is still being saved.");
    expect(posts).toEqual([]);
    expect(app.host.callsOf("delete_token")).toEqual([]);
    release();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect(posts).toHaveLength(1);
  }, 60_000);

  // The note may be stored all the same: clearing the box does not make that untrue, so leaving
  // still asks, naming the note by the first words it was sent with.
  it("signing out after a note's answer was lost still names it once its box is cleared", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main/view/1" });
    const { page } = app;
    await page.getByRole("tab", { name: /Notes/ }).click();
    const box = page.getByLabel("Add a note");
    await box.fill("Relancer le client avant le quinze mars prochain");
    await answerNext(app.sandbox.url, "POST", `${API}/dms/documents/1/notes`, "lost answer");
    await page.getByRole("button", { name: "Add note" }).click();
    await page.getByText("It may have been saved all the same").first().waitFor(soon);
    await box.fill("");

    await chooseInUserMenu(page, "Sign out");
    await stayAfter(page, "Sign out while a change is unfinished?", "A note “Relancer le client avant le quinze…” may have been saved: its answer was lost and it was not looked for yet.");
    expect(app.host.callsOf("delete_token")).toEqual([]);
  }, 60_000);

  it("signing out after an upload's answer was lost names the file; once saving again finds it stored, signing out asks nothing", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile(page);
    await answerNext(app.sandbox.url, "POST", `${API}/dms/documents`, "lost answer");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("It may have been saved: saving again first looks for it in the library.").first().waitFor(soon);

    await chooseInUserMenu(page, "Sign out");
    await stayAfter(page, "Sign out while a change is unfinished?", "A document upload “bail-commercial.txt” may have been saved: its answer was lost and it was not looked for yet.");
    expect(app.host.callsOf("delete_token")).toEqual([]);

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    await chooseInUserMenu(page, "Sign out");
    await expect.poll(() => app.host.callsOf("delete_token").length, soon).toBe(1);
  }, 60_000);
});
