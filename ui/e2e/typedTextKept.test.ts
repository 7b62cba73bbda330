// What the user typed outlives an expired session: signed in again to the same company, the
// journal's form (manual, quick or image entry) is back as it was; signed in to another company,
// nothing of it shows.
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { loggedRequests } from "./support/sandboxLog";
import { expireOnNext, followExpiryNotice, signInAgain as signInAs, storedAnywhere } from "./support/expiry";
import { ANSWER_TOLD, answerNext } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
const LABEL = "Loyer décembre";

let app: App;
afterEach(async () => {
  await app?.close();
});

const cell = (name: string) => app.page.getByRole("textbox", { name });
const labelField = () => app.page.getByPlaceholder("Description of the entry...");

/** A balanced manual entry. */
async function typeManualEntry(): Promise<void> {
  await app.page.getByRole("button", { name: "New Entry" }).click();
  await labelField().fill(LABEL);
  await cell("Debit account 1").fill("613");
  await cell("Debit amount 1").fill("45000");
  await cell("Credit account 2").fill("512");
  await cell("Credit amount 2").fill("45 000,00");
}

/** Types an entry and saves it into a 401: the window says the session expired. */
async function typeAndExpire(typeEntry: () => Promise<void> = typeManualEntry, save: string | RegExp = "Save Entry"): Promise<void> {
  const { page } = app;
  await page.getByText("13 entries").waitFor(soon);
  await typeEntry();
  await expireOnNext(app, "POST", "/api/v1/companies/1/entries");
  await page.getByRole("button", { name: save }).click();
  await followExpiryNotice(app);
}

const signInAgain = (companyId: string) => signInAs(app, ADMIN, companyId);

describe("typed text across an expired session", () => {
  it("keeps the record of a post whose answer was lost with the draft: the restored draft's save finds it and posts nothing", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor(soon);
    await typeManualEntry();
    await answerNext(app.sandbox.url, "POST", "/api/v1/companies/1/entries", "lost answer");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").filter({ hasText: ANSWER_TOLD["lost answer"] }).waitFor(soon);
    // The journal read again after the lost post, the save's look-up for it meets an expired session.
    const log = async () => (await loggedRequests(app.sandbox)).map((e) => `${e.method} ${e.path}`);
    await expect.poll(async () => (await log()).slice((await log()).indexOf("POST /api/v1/companies/1/entries")).includes("GET /api/v1/companies/1/entries"), soon).toBe(true);
    await expireOnNext(app, "GET", "/api/v1/companies/1/entries");
    await page.getByRole("button", { name: "Save Entry" }).click();
    await followExpiryNotice(app);
    await signInAgain("1");

    await expect.poll(() => labelField().inputValue(), soon).toBe(LABEL);
    await page.getByRole("button", { name: "Save Entry" }).click();
    // The look-up finds the entry the lost post stored, by this user since the first try: it is kept, nothing posted.
    await labelField().waitFor({ state: "detached", ...soon });
    const posts = await loggedRequests(app.sandbox, "POST", /\/companies\/1\/entries$/);
    expect(posts).toHaveLength(1);
  });

  it("is back in the journal's form after signing in again to the same company, and saves", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    await typeAndExpire();
    await signInAgain("1");

    await expect.poll(() => labelField().inputValue(), soon).toBe(LABEL);
    expect(await cell("Debit account 1").inputValue()).toBe("613");
    expect(await cell("Debit amount 1").inputValue()).toBe("45000");
    expect(await cell("Credit account 2").inputValue()).toBe("512");
    expect(await cell("Credit amount 2").inputValue()).toBe("45 000,00");
    // Held in memory only: neither the page's storage nor the host's store holds the text.
    expect(await storedAnywhere(app)).not.toContain(LABEL);

    await app.page.getByRole("button", { name: "Save Entry" }).click();
    await app.page.getByText("14 entries").waitFor(soon);
    const posts = await loggedRequests(app.sandbox, "POST", /\/companies\/1\/entries$/);
    expect(posts.map((post) => post.status)).toEqual([401, 201]);
    // Saved, the draft is gone: a new form starts empty.
    await app.page.getByRole("button", { name: "New Entry" }).click();
    expect(await labelField().inputValue()).toBe("");
  });

  it("is back in the quick entry form, its formulas computed again", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    await typeAndExpire(async () => {
      await app.page.getByRole("button", { name: "Quick Entry" }).click();
      await cell("Debit amount 1").fill("1000");
      await expect.poll(() => cell("Debit amount 2").textContent(), soon).toBe("190,00");
      await labelField().fill("Achat Soummam");
    });
    await signInAgain("1");

    await expect.poll(() => labelField().inputValue(), soon).toBe("Achat Soummam");
    expect(await cell("Debit amount 1").inputValue()).toBe("1000");
    await expect.poll(() => cell("Debit amount 2").textContent(), soon).toBe("190,00");
    await app.page.getByRole("button", { name: "Save Entry" }).click();
    await app.page.getByText("14 entries").waitFor(soon);
  });

  it("is back in the image entry on the same document, with its typed date, label, amounts and attachment, and saves", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const VALIDATE = /Valider l'écriture/;
    const amount = (account: string) => page.getByLabel(`Montant ${account}`);
    await typeAndExpire(async () => {
      await page.getByRole("button", { name: "Image Entry" }).click();
      await page.locator(".ie-tile-doc", { hasText: "Facture FAC-2026-0142.pdf" }).click(soon);
      await page.getByRole("button", { name: /Lancer l'analyse IA/ }).click();
      await page.getByText("Équilibré ✓").waitFor(soon);
      await page.locator(".ie-editor .ais-cal-field").click();
      await page.keyboard.press("Delete");
      await page.keyboard.type("20052026");
      await expect.poll(() => page.getByTestId("preview-date").textContent(), soon).toBe("20/05/2026");
      await page.getByLabel("Libellé").fill("Facture Tikjda corrigée");
      await amount("380").fill("140 000,00");
      await amount("401001").fill("170000");
      await page.getByText("Équilibré ✓").waitFor(soon);
      await page.getByRole("button", { name: /Joindre un document/ }).click();
      await page.getByRole("dialog", { name: "Select a DMS Document" }).getByRole("button", { name: /Reçu caisse 0042\.png/ }).click();
    }, VALIDATE);
    await signInAgain("1");

    await expect.poll(() => page.getByLabel("Libellé").inputValue(), soon).toBe("Facture Tikjda corrigée");
    expect(await amount("380").inputValue()).toBe("140 000,00");
    expect(await amount("4456").inputValue()).toBe("30000");
    expect(await amount("401001").inputValue()).toBe("170000");
    expect(await page.getByTestId("preview-date").textContent()).toBe("20/05/2026");
    expect(await page.locator(".ie-editor .ais-cal-field").textContent()).toContain("20/05/2026");
    expect(await page.locator(".ie-attach-title").textContent()).toBe("Reçu caisse 0042.png");
    await page.getByRole("tab", { name: /Métadonnées/ }).click();
    await page.locator(".ie-meta", { hasText: "Fichier" }).getByText("Facture FAC-2026-0142.pdf").waitFor(soon);
    // Held in memory only: neither the page's storage nor the host's store holds the text.
    expect(await storedAnywhere(app)).not.toContain("Tikjda");

    const sent = page.waitForRequest((request) => request.method() === "POST" && /\/companies\/1\/entries$/.test(request.url()));
    await page.getByRole("button", { name: VALIDATE }).click();
    expect(JSON.parse((await sent).postData() ?? "null")).toMatchObject({ label: "Facture Tikjda corrigée", dms_ref_id: "2" });
    await page.getByText("14 entries").waitFor(soon);
    const posts = await loggedRequests(app.sandbox, "POST", /\/companies\/1\/entries$/);
    expect(posts.map((post) => post.status)).toEqual([401, 201]);
  });

  it("is dropped when the new session is another company's", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    await typeAndExpire();
    await signInAgain("2");

    // Another company: the window goes home, and the journal opens on that company's entries.
    await app.page.getByRole("heading", { name: /^Good (morning|afternoon|evening)/ }).waitFor(soon);
    await app.page.evaluate(() => {
      history.pushState(null, "", "/ais/entries");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await app.page.getByText("5 entries").waitFor(soon);
    await app.page.getByRole("button", { name: "New Entry" }).click();
    expect(await labelField().inputValue()).toBe("");
    expect(await cell("Debit amount 1").inputValue()).toBe("");
  });
});
