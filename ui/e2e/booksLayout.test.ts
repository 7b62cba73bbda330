// The book pages at every window width from 900 px hold thirteen-digit figures with cents whole:
// the figure columns are as wide as their widest figure, and the name column gives way.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { faultyFigures, postThirteenDigitEntry, THIRTEEN_DIGITS } from "./support/figureLayout";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };
const WIDTHS = [900, 1280, 1600, 1920];
const PAGES: [string, string, (page: Page) => Promise<void>][] = [
  ["trial balance", "/ais/trialBalance", async () => {}],
  ["third-party balances", "/ais/tierBalances", async () => {}],
  ["ledger of 411", "/ais/ledger", async (page) => {
    await page.getByRole("button", { name: "account", exact: true }).click(soon);
    await page.getByRole("option", { name: /^411/ }).click();
  }],
];
// An amount as the book pages write it, alone or before the ledger's side tag.
const AMOUNT = /\d\.\d\d\b/;
const CASES = WIDTHS.flatMap((width) => PAGES.map(([name, path, reach]) => [name, width, path, reach] as const));

/** Neighbour cells of the page's tables whose text, where it shows, is drawn over the other's. */
const overlappingNeighbours = (page: Page) =>
  page.locator("main tr").evaluateAll((rows) =>
    rows.flatMap((row) => {
      const cells = [...row.children].map((cell) => {
        const range = document.createRange();
        range.selectNodeContents(cell);
        let { left, right } = range.getBoundingClientRect();
        // What a box clips between the text and its cell (an ellipsis box, the cell) does not show.
        for (const box of [cell, ...cell.querySelectorAll("*")]) {
          if (getComputedStyle(box).overflowX === "visible") continue;
          const edge = box.getBoundingClientRect();
          left = Math.max(left, edge.left);
          right = Math.min(right, edge.right);
        }
        return { text: cell.textContent ?? "", left, right };
      });
      return cells.slice(1).flatMap((cell, i) => {
        const [first, second] = cells[i]!.left < cell.left ? [cells[i]!, cell] : [cell, cells[i]!];
        return first.right > first.left && second.right > second.left && first.right > second.left + 0.5 ? [`${first.text} | ${second.text}`] : [];
      });
    }),
  );

describe("book pages with 13-digit figures", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/trialBalance" });
    expect(await postThirteenDigitEntry(app)).toBe(201);
  });
  afterAll(async () => {
    await app?.close();
  });

  it.each(CASES)("the %s at %i px cuts, wraps and overlaps no figure", async (_name, width, path, reach) => {
    const { page } = app;
    await page.setViewportSize({ width, height: 760 });
    await page.goto(`${app.appUrl}${path}`);
    await reach(page);
    await page.locator("main td", { hasText: THIRTEEN_DIGITS }).first().waitFor(soon);
    expect(await faultyFigures(page, "main td", { scrolls: true, figure: AMOUNT })).toEqual([]);
    expect(await overlappingNeighbours(page)).toEqual([]);
  });
});
