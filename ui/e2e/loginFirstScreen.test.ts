import { chromium, type Browser } from "playwright-core";
import { afterEach, expect, inject, it } from "vitest";

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

// The login window paints once its page and the fonts its text waits for have arrived, and the
// host answers the page's requests one after another: the first screen must stand styled from the
// HTML alone, with no style sheet to fetch and its faces asked for ahead of the scripts.
it("the login page draws its first screen from its HTML alone, its fonts asked for before its scripts", async () => {
  browser = await chromium.connect(inject("veskBrowserEndpoint"));
  const page = await browser.newPage({ viewport: { width: 900, height: 500 } });
  const requested: string[] = [];
  page.on("request", (request) => requested.push(new URL(request.url()).pathname));
  await page.route(/\.js$/, (route) => route.abort());
  await page.goto(`${inject("veskAppUrl")}/splashscreen.html`);

  expect(requested.filter((path) => path.endsWith(".css"))).toEqual([]);
  const firstScript = requested.findIndex((path) => path.endsWith(".js"));
  const fonts = requested.flatMap((path, index) => (path.endsWith(".woff2") ? [index] : []));
  expect(firstScript).toBeGreaterThan(0);
  expect(fonts.length).toBeGreaterThan(0);
  expect(fonts.filter((index) => index > firstScript)).toEqual([]);

  const screen = await page.evaluate(() => ({
    heading: document.querySelector("h1")?.textContent,
    bodyMargin: getComputedStyle(document.body).margin,
    frameWidth: (document.querySelector("#root > div") as HTMLElement | null)?.getBoundingClientRect().width,
  }));
  expect(screen).toEqual({ heading: expect.stringContaining("Welcome"), bodyMargin: "0px", frameWidth: 900 });
});
