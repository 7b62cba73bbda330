import { afterEach, describe, expect, it } from "vitest";
import { frameSeed, soon } from "./frame.session";
import { startApp, type App } from "./support/app";

describe("language and text direction", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  async function startIn(language: string | null) {
    app = await startApp({ seed: frameSeed(), path: "/ais" });
    if (language !== null) {
      await app.page.evaluate((code) => localStorage.setItem("vesk_lang", code), language);
      await app.page.reload();
    }
    await app.page.locator(".module-sidebar").waitFor();
  }

  const documentLanguage = () =>
    app.page.evaluate(() => ({ dir: document.documentElement.dir, lang: document.documentElement.lang }));

  it.each([
    [null, { dir: "ltr", lang: "en" }, "Journal Entries", "Accounting"],
    ["fr", { dir: "ltr", lang: "fr" }, "Saisie des écritures", "Comptabilité"],
    ["ar", { dir: "rtl", lang: "ar" }, "القيود اليومية", "المحاسبة"],
    ["de", { dir: "ltr", lang: "de" }, "Journal Entries", "Accounting"],
  ])("stored %j: %j with sidebar %j", async (language, attributes, link, title) => {
    await startIn(language);
    expect(await documentLanguage()).toEqual(attributes);
    await expect.poll(() => app.page.locator('.module-sidebar [aria-current="page"]').textContent(), soon).toBe(link);
    expect(await app.page.locator(".sidebar-title-main").textContent()).toBe(title);
  });

  it("lays Arabic out right to left: the sidebar sits on the right with the Arabic font stack", async () => {
    await startIn("ar");
    const width = await app.page.evaluate(() => window.innerWidth);
    // The sidebar may be drawn again while the Arabic catalogue lands; read its box once it is laid out.
    const rightEdge = async () => {
      const box = await app.page.locator(".module-sidebar").boundingBox();
      return box && box.x + box.width;
    };
    await expect.poll(rightEdge, soon).toBeGreaterThan(width - 2);
    const font = await app.page.locator(".sidebar-link").first().evaluate((el) => getComputedStyle(el).fontFamily);
    expect(font).toContain("Noto Sans Arabic");
    const fontsLoadedFromOutside = await app.page.evaluate(() =>
      performance.getEntriesByType("resource").filter((entry) => !entry.name.startsWith(location.origin)).map((entry) => entry.name),
    );
    expect(fontsLoadedFromOutside.filter((name) => !name.includes("/api/v1"))).toEqual([]);
  });
});
