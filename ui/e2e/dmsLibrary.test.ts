import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
type Logged = { method: string; path: string; query: Record<string, string[]>; body: { keys?: string[] } };

describe("document library against the sandbox", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const requests = async (method: string, pattern: RegExp) =>
    ((await app.sandbox.log()) as Logged[]).filter((entry) => entry.method === method && pattern.test(entry.path));
  const cards = () => app.page.getByTestId("doc-card");

  it("takes its filters from the address, clears them with the history entry replaced, and answers its keys", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main?q=facture&type=pdf&tag=tva" });
    const { page } = app;
    await expect.poll(() => cards().count()).toBe(1);
    expect(await page.getByLabel("Rechercher").inputValue()).toBe("facture");
    expect(await cards().first().getAttribute("aria-label")).toBe("Facture FA-2026-0117.pdf");
    const depth = await page.evaluate(() => history.length);

    await page.getByRole("button", { name: "Remove filter .PDF" }).click();
    await page.getByRole("button", { name: "Remove filter #tva" }).click();
    await page.getByRole("button", { name: "Clear search" }).click();
    await expect.poll(() => page.evaluate(() => location.search)).toBe("");
    expect(await page.evaluate(() => history.length)).toBe(depth);
    await expect.poll(() => cards().count()).toBe(13);
    const lists = await requests("GET", /\/dms\/documents$/);
    expect(lists).toHaveLength(1);
    expect(lists[0]!.query).toEqual({ range: ["all"], limit: ["100"] });

    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("+");
    await page.getByRole("region", { name: "2026" }).or(page.getByRole("region", { name: "2025" })).first().waitFor();
    await page.keyboard.press("f");
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("Rechercher");
    await page.keyboard.type("f");
    expect(await page.getByLabel("Rechercher").inputValue()).toBe("f");

    await page.getByRole("button", { name: "List view" }).click();
    await expect.poll(() => page.getByTestId("doc-row").count()).toBeGreaterThan(0);
    expect(await cards().count()).toBe(0);
  });

  it("archives through the dialog, keeping the card on cancel, and lists it on the archive page by year", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Notes de clôture.txt" });
    await card.getByRole("button", { name: "Archive" }).click();
    const dialog = page.getByRole("alertdialog");
    expect(await dialog.textContent()).toContain('Archive "Notes de clôture.txt"?');
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await card.count()).toBe(1);
    expect(await requests("POST", /archive$/)).toEqual([]);

    await card.getByRole("button", { name: "Archive" }).click();
    await dialog.getByRole("button", { name: "Archive" }).click();
    await expect.poll(() => card.count()).toBe(0);
    expect((await requests("POST", /archive$/)).map((r) => r.path)).toEqual(["/api/v1/companies/1/dms/documents/3/archive"]);
    await page.getByText("Document archived").waitFor();

    await page.evaluate(() => {
      history.pushState(null, "", "/dms/archive");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await expect.poll(() => page.getByTestId("archive-row").count()).toBe(2);
    const years = await page.locator("section[aria-label] h2").allTextContents();
    expect(years.length).toBeGreaterThan(0);
    expect(await page.getByText("DMS · 2 archived documents").count()).toBe(1);
  });

  it("deletes after the dangerous confirmation", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Reçu caisse 0042.png" });
    await card.getByRole("button", { name: "Delete" }).click();
    await page.keyboard.press("Enter");
    await expect.poll(() => card.count()).toBe(0);
    expect((await requests("DELETE", /documents\/2$/)).length).toBe(1);
  });

  it("shares with a member and takes the share back, counting from the stored grants", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Reçu caisse 0042.png" });
    await card.getByRole("button", { name: "Share" }).click();
    const dialog = page.getByRole("dialog", { name: "Partager" });
    await dialog.getByRole("checkbox", { name: /Amina Haddad/ }).click();
    await dialog.getByRole("button", { name: "Partager" }).click();
    await page.getByText("Shared with 1 user(s) and 0 role(s)").waitFor();
    expect((await requests("POST", /documents\/2\/access$/)).length).toBe(1);
    await expect.poll(() => card.getByTestId("share-count").textContent()).toBe("1");

    await card.getByRole("button", { name: "Share" }).click();
    await dialog.getByRole("checkbox", { name: /Amina Haddad/ }).click();
    await dialog.getByRole("button", { name: "Partager" }).click();
    await page.getByText("Shared with 0 user(s) and 0 role(s)").waitFor();
    expect((await requests("DELETE", /documents\/2\/access\/\d+$/)).length).toBe(1);
    await expect.poll(() => card.getByTestId("share-count").count()).toBe(0);
  });
});
