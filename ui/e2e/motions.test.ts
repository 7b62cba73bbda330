import { afterEach, describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { frameSeed } from "./frame.session";
import { startApp, type App } from "./support/app";

/**
 * The animation an element runs and whether the document defines it. With `pressThen`, the element
 * is pressed first and the one inside it matching that selector is read, before any timer of the
 * page can undo the press.
 */
async function readMotion(element: Element, pressThen: string | null) {
  let target = element;
  if (pressThen) {
    (element as HTMLElement).click();
    await new Promise((done) => setTimeout(done, 0));
    target = element.querySelector(pressThen)!;
  }
  const name = getComputedStyle(target).animationName;
  const defined = [...document.styleSheets].some((sheet) => [...sheet.cssRules].some((rule) => rule instanceof CSSKeyframesRule && rule.name === name));
  return { name, defined };
}

// Each page is the first one the window opens, so nothing another page brought can stand in.
describe("a page opened first brings the motions it names", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it.each<[string, string, (page: Page) => Promise<[Locator, string | null]>, string]>([
    ["the About page's update check", "/settings/about", async (page) => [page.getByRole("button", { name: "Check now" }), "svg"], "vesk-spin"],
    [
      "the stock receipt's calendar, the kit's pop-in",
      "/stock/receipts",
      async (page) => {
        await page.getByRole("button", { name: "New Receipt" }).click();
        await page.getByRole("button", { name: "Select date" }).click();
        return [page.getByRole("dialog", { name: "Select date" }), null];
      },
      "vesk-pop-in",
    ],
  ])("%s", async (_what, path, reach, motion) => {
    app = await startApp({ seed: frameSeed(), path });
    const [target, pressThen] = await reach(app.page);
    await target.waitFor();
    expect(await target.evaluate(readMotion, pressThen)).toEqual({ name: motion, defined: true });
  });
});
