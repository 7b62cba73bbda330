// A document's share pop-up against the sandbox: a public link is made only on the user's press,
// the document's links are listed with a revoke each, and every grant, revoke and link write that
// does not end stored is told by the one write rule in the UI's language.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { ANSWER_TOLD, answerNext, type Answer } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };
const DMS = "/api/v1/companies/1/dms";

let app: App;
afterEach(async () => {
  await app?.close();
});

type Logged = { method: string; path: string };
const requests = async (method: string, path: string) => ((await app.sandbox.log()) as Logged[]).filter((e) => e.method === method && e.path === path);

async function openShare(language?: string): Promise<Page> {
  app = await startApp({ signIn: ADMIN, path: "/dms/main/view/1" });
  const { page } = app;
  if (language) {
    await page.evaluate((code) => localStorage.setItem("vesk_lang", code), language);
    await page.reload();
  }
  await expect.poll(() => page.getByTestId("figure-Ref").textContent(), soon).toBe("FA-2026-0117");
  await page.getByRole("button", { name: "Share" }).click();
  return page;
}

const dialog = (page: Page) => page.getByRole("dialog", { name: "Partager" });
const linkRows = (page: Page) => dialog(page).getByTestId("share-link");

describe("the share pop-up's links", () => {
  it("makes a link only when asked, lists it and revokes it; Cancel leaves nothing made", async () => {
    const page = await openShare();
    await dialog(page).getByRole("tab", { name: /Lien/ }).click();
    await dialog(page).getByText("No public link", { exact: false }).waitFor(soon);
    await dialog(page).getByRole("button", { name: "Annuler" }).click();
    await page.getByRole("button", { name: "Share" }).click();
    await dialog(page).getByRole("tab", { name: /Lien/ }).click();
    await dialog(page).getByRole("button", { name: "Create a read link" }).waitFor(soon);
    expect(await requests("POST", `${DMS}/documents/1/share-link`)).toHaveLength(0);

    await dialog(page).getByRole("button", { name: "Create a read link" }).click();
    await expect.poll(() => linkRows(page).count(), soon).toBe(1);
    expect(await linkRows(page).getByLabel("Lien").inputValue()).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/share\//);
    expect(await dialog(page).getByRole("tab", { name: /Lien/ }).textContent()).toBe("Lien (1)");
    expect(await requests("POST", `${DMS}/documents/1/share-link`)).toHaveLength(1);

    await linkRows(page).getByRole("button", { name: "Revoke" }).click();
    await expect.poll(() => linkRows(page).count(), soon).toBe(0);
    expect(((await app.sandbox.log()) as Logged[]).filter((e) => e.method === "DELETE" && /\/share-links\/\d+$/.test(e.path))).toHaveLength(1);
  });

  it.each<[Answer, number]>([
    ["refused", 0],
    ["lost answer", 1],
    ["wrong shape", 0],
  ])("a creation %s is told, and the list shows what the server holds (%i)", async (answer, shown) => {
    const page = await openShare();
    await dialog(page).getByRole("tab", { name: /Lien/ }).click();
    await answerNext(app.sandbox.url, "POST", `${DMS}/documents/1/share-link`, answer);
    await dialog(page).getByRole("button", { name: "Create a read link" }).click();
    await page.locator(".vesk-toast", { hasText: ANSWER_TOLD[answer] }).waitFor(soon);
    await expect.poll(() => linkRows(page).count(), soon).toBe(shown);
  });
});

describe("a share whose grants do not all end stored", () => {
  it.each<[string | undefined, Answer, RegExp]>([
    [undefined, "refused", /1 of 1 sharing changes were not saved:.*Injected failure \(500\)/s],
    // An answer lost: the change may be stored, so it is not said "not saved".
    ["fr", "lost answer", /1 des 1 changements de partage n’ont pas eu de réponse sûre : ils ont peut-être été enregistrés\..*La connexion au serveur a échoué avant sa réponse\. Elle a peut-être été enregistrée malgré tout/s],
  ])("in %s, a grant %s is told by the write rule", async (language, answer, told) => {
    const page = await openShare(language);
    await dialog(page).getByRole("checkbox", { name: /Amina Haddad/ }).click();
    await answerNext(app.sandbox.url, "POST", `${DMS}/documents/1/access`, answer);
    await dialog(page).getByRole("button", { name: "Partager" }).click();
    await expect.poll(() => page.locator(".vesk-toast").allTextContents().then((texts) => texts.join(" ")), soon).toMatch(told);
  });
});
