// With the program in Arabic, every name and figure is drawn in its own direction: a Latin name
// cut for room keeps its start, a figure with its unit, a date and the pager's range read as
// written, and Arabic headings are drawn without letter spacing and in an Arabic face.
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { drawnAsTyped } from "./support/textDirection";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };

/**
 * How a name is drawn in its cell: the direction of the box that cuts it with an ellipsis, whether
 * it is cut, whether its first letter lies inside every box that clips it (the ellipsis box, the
 * cell, the table's scroller), and whether it lines up with the start (the right) of its cell.
 */
const nameDrawing = (element: Locator) =>
  element.evaluate((cell) => {
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    let node = walker.nextNode();
    while (node && !node.textContent!.trim()) node = walker.nextNode();
    const range = document.createRange();
    range.setStart(node!, 0);
    range.setEnd(node!, 1);
    const first = range.getBoundingClientRect();
    range.selectNodeContents(node!);
    const whole = range.getBoundingClientRect();
    let start = true;
    let cutter: Element | null = null;
    for (let box = node!.parentElement; box; box = box.parentElement) {
      const style = getComputedStyle(box);
      if (style.overflowX === "visible") continue;
      if (!cutter && style.textOverflow === "ellipsis") cutter = box;
      const edge = box.getBoundingClientRect();
      if (first.left < edge.left - 0.5 || first.right > edge.right + 0.5) start = false;
    }
    const edge = cutter!.getBoundingClientRect();
    const cut = cutter!.scrollWidth > cutter!.clientWidth;
    return { direction: getComputedStyle(cutter!).direction, cut, start, lined: cut || Math.abs(whole.right - (edge.left + cutter!.clientLeft + cutter!.clientWidth)) < 2 };
  });

const NAMES: [string, string, boolean, (page: Page) => Locator][] = [
  ["chart of accounts, 215", "/ais/accounts", false, (page) => page.locator('tr[data-num="215"] td').nth(1)],
  ["chart of accounts, 2815", "/ais/accounts", false, (page) => page.locator('tr[data-num="2815"] td').nth(1)],
  ["trial balance, 215", "/ais/trialBalance", true, (page) => page.locator("tr.books-row", { hasText: "215" }).locator("td").nth(1)],
  ["third parties' list, Sétif", "/ais/tiers", false, (page) => page.locator('tr[data-ref="001"] td').nth(2)],
];

const IN_ORDER: [string, string, (page: Page) => Promise<Locator>][] = [
  ["a file size with its unit", "/dms/main/view/1", async (page) => page.getByTestId("figure-Size")],
  [
    "a document date",
    "/dms/main/view/1",
    async (page) => {
      await page.getByText("Metadata", { exact: true }).click(soon);
      return page.getByTestId("meta-Document date");
    },
  ],
  ["the pager's range", "/ais/entries", async (page) => page.getByRole("navigation", { name: "Pagination" }).locator("span").first()],
];

const ARABIC = /[\u0600-\u06ff]/;

describe("names and figures in Arabic", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts", viewport: { width: 900, height: 700 } });
    await app.page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
  });
  afterAll(async () => {
    await app?.close();
  });

  it.each(NAMES)("the %s name takes its own direction and keeps its start", async (_place, path, cut, find) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const cell = find(page);
    await cell.waitFor(soon);
    expect(await page.evaluate(() => document.documentElement.dir)).toBe("rtl");
    expect(await nameDrawing(cell)).toEqual({ direction: "ltr", cut, start: true, lined: true });
  });

  it.each(IN_ORDER)("%s reads as written", async (_what, path, find) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const box = await find(page);
    await expect.poll(() => box.textContent(), soon).toMatch(/\d.*\S\s\S/);
    const text = (await box.textContent())!.trim();
    expect(await drawnAsTyped(box, text)).toBe(true);
  });

  it("draws Arabic headings without letter spacing, in an Arabic face", async () => {
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/statements`);
    await page.getByRole("button", { name: "AR", exact: true }).click(soon);
    await page.getByRole("tab", { name: "الميزانية" }).click();
    const heads = page.locator("th", { hasText: ARABIC });
    await heads.first().waitFor(soon);
    const drawn = await heads.evaluateAll((cells) =>
      cells.map((cell) => {
        const style = getComputedStyle(cell);
        const faces = style.fontFamily.split(",").map((face) => face.trim().replace(/["']/g, ""));
        const arabicFace = faces.findIndex((face) => /Arabic|Cairo/.test(face));
        const monospace = faces.indexOf("monospace");
        return `${cell.textContent}: ${style.letterSpacing}, ${arabicFace >= 0 && (monospace < 0 || arabicFace < monospace) ? "Arabic face" : style.fontFamily}`;
      }),
    );
    expect(drawn.length).toBeGreaterThan(3);
    expect(drawn.filter((line) => !line.endsWith(": normal, Arabic face"))).toEqual([]);
  });
});
