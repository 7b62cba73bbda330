import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { frameSeed, soon } from "./frame.session";
import { startApp, type App } from "./support/app";

async function open(app: App, path: string) {
  await app.page.evaluate((target) => {
    history.pushState(null, "", target);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
}

describe("inventory routes", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ seed: frameSeed(), path: "/stock" });
  });
  afterAll(async () => {
    await app?.close();
  });

  const shown = () => app.page.locator("main h1, main .stk-articles button.stk-primary").first().textContent();

  it.each([
    ["/stock", "New Article"],
    ["/stock/articles", "New Article"],
    ["/stock/balance", "Stock Balance"],
    ["/stock/movements", "Stock Movements"],
    ["/stock/receipts", "Stock Receipts"],
    ["/stock/sales", "Stock Sales"],
    ["/stock/settings", "404 - Page Not Found"],
    ["/stock/receipts/components/ReceiptList", "404 - Page Not Found"],
  ])("%s shows %j", async (path, text) => {
    await open(app, path);
    await expect.poll(shown, soon).toContain(text);
  });
});

// The inventory pages run on their built-in samples inside the page.
describe("inventory pages", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  async function addReceipt(page: Page) {
    await page.getByRole("button", { name: "New Receipt" }).click();
    await page.getByLabel("Code 1").fill("mp-002");
    await page.getByLabel("Code 1").press("Tab");
    await page.getByLabel("Qty 1").fill("10");
    await page.getByLabel("Price 1").fill("100");
    await page.getByRole("checkbox", { name: "TVA" }).check();
    await page.getByRole("checkbox", { name: "Discount" }).check();
    await page.getByLabel("Discount value").fill("10");
    await expect.poll(() => page.locator(".stk-grand-total").textContent(), soon).toBe("Total 1,090.00 DA");
    const reference = page.getByPlaceholder("BON-2026-… or CapsLock");
    await reference.press("CapsLock");
    const expected = await page.evaluate(() => {
      const now = new Date();
      const two = (n: number) => String(n).padStart(2, "0");
      return `BON-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-MP002-${two(now.getHours())}${two(now.getMinutes())}`;
    });
    const filled = await reference.inputValue();
    // The minute may turn between the key and the reading.
    expect(filled.slice(0, -4)).toBe(expected.slice(0, -4));
    await page.getByRole("button", { name: "Save Receipt" }).click();
    return filled;
  }

  it("enters a receipt and a sale, forgets them on leaving, and sends nothing anywhere", async () => {
    app = await startApp({ seed: frameSeed(), path: "/stock" });
    const page = app.page;
    await page.getByRole("button", { name: "New Article" }).waitFor();
    // From here on, the stock pages alone act: the frame's start-up requests are behind us.
    await app.sandbox.reset();
    const hostCallsBefore = app.host.calls.length;
    const requests: string[] = [];
    page.on("request", (request) => requests.push(request.url()));

    await page.getByRole("button", { name: "New Article" }).click();
    await page.getByPlaceholder("MP-001").fill("NEW-1");
    await page.getByPlaceholder("Acier inoxydable").fill("Tôle");
    await page.getByPlaceholder("0.00").fill("10");
    await page.getByRole("button", { name: "Create Article" }).click();
    await page.getByText(/^Article NEW-1 created on this page only: nothing was stored/).waitFor();

    for (const link of ["Stock Balance", "Movements"]) {
      await page.locator(".module-sidebar").getByRole("link", { name: link }).click();
      await page.locator("main h1").first().waitFor();
    }
    await page.locator(".module-sidebar").getByRole("link", { name: "Receipts" }).click();
    const reference = await addReceipt(page);
    await page.getByPlaceholder("Search by reference or supplier...").fill(reference.toLowerCase());
    await expect.poll(() => page.locator(".stk-doclist tbody tr").first().textContent(), soon).toContain("1,090.00");
    await page.getByPlaceholder("Search by reference or supplier...").fill("");
    await page.getByText("9 receipts").waitFor();

    await page.locator(".module-sidebar").getByRole("link", { name: "Sales" }).click();
    await page.getByRole("button", { name: "New Sale" }).click();
    await page.getByLabel("Article 1").selectOption({ label: await page.getByLabel("Article 1").locator("option", { hasText: "PF-001" }).innerText() });
    expect(await page.getByLabel("Sale price 1").inputValue()).toBe("5400");
    await page.getByLabel("Qty 1").fill("2");
    await page.getByLabel("Discount 1").fill("10");
    expect(await page.getByLabel("Total 1").inputValue()).toBe("9,720.00");
    expect(await page.getByLabel("Stock indicator").textContent()).toContain("10,800.00");
    await page.getByPlaceholder("VTE-2026-...").fill("VTE-E2E");
    await page.getByRole("button", { name: "Save Sale" }).click();
    await expect.poll(() => page.getByText("VTE-E2E").locator("xpath=ancestor::tr").textContent(), soon).toContain("9,720.00");

    await page.locator(".module-sidebar").getByRole("link", { name: "Receipts" }).click();
    await page.getByText("8 receipts").waitFor();
    await page.locator(".module-sidebar").getByRole("link", { name: "Articles" }).click();
    await page.getByRole("button", { name: "New Article" }).waitFor();
    expect(await page.getByText("NEW-1").count()).toBe(0);

    expect(await app.sandbox.log()).toEqual([]);
    expect(requests.filter((url) => !url.startsWith(app.appUrl))).toEqual([]);
    const stockCalls = app.host.calls.slice(hostCallsBefore).map((call) => call.cmd);
    expect(new Set(stockCalls)).toEqual(new Set(stockCalls.filter((cmd) => FRAME_COMMANDS.has(cmd))));
    expect(app.pageErrors).toEqual([]);
  });

  it.each([
    ["fr", "ltr"],
    ["ar", "rtl"],
  ])("reads the same figures with the UI in %s (document %s, stock page ltr)", async (language, dir) => {
    app = await startApp({ seed: frameSeed(), path: "/stock/balance" });
    await app.page.evaluate((code) => localStorage.setItem("vesk_lang", code), language);
    await app.page.reload();
    const page = app.page;
    const grand = page.locator(".stk-grand");
    await grand.waitFor();
    const expected = await page.evaluate(() => new Intl.NumberFormat("fr-DZ", { maximumFractionDigits: 2 }).format(6852100));
    expect(await grand.textContent()).toBe(`Grand Total${expected} DA`);
    expect(await page.evaluate(() => document.documentElement.dir)).toBe(dir);
    expect(await page.locator(".stk-page").getAttribute("dir")).toBe("ltr");
    // The figures keep the page's monospaced face in either direction.
    expect(await page.locator(".stk-total-badge").evaluate((el) => getComputedStyle(el).fontFamily)).toMatch(/^"IBM Plex Mono"/);
    await page.locator(".module-sidebar a[href='/stock/receipts']").click();
    await addReceipt(page);
    await expect.poll(() => page.locator(".stk-doclist tbody tr").first().textContent(), soon).toContain("1,090.00");
  });
});

// What the frame itself sends while pages change: the tab workspace and the UI preferences.
// The frame's own calls: workspace saves and the window-geometry reads of its state keeping.
const FRAME_COMMANDS = new Set([
  "save_tabs_state",
  "load_tabs_state",
  "get_ui_prefs",
  "save_ui_pref",
  "plugin:window|is_visible",
  "plugin:window|is_maximized",
  "plugin:window|outer_size",
  "plugin:window|outer_position",
]);
