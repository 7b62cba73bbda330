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

// Before the app's script has run, the first screen already shows in the stored language, right
// to left for Arabic: the panel stands at the window's right end.
it.each([
  [null, "ltr", "Welcome to", "left"],
  ["fr", "ltr", "Bienvenue dans", "left"],
  ["ar", "rtl", "مرحبًا بك في", "right"],
])("stored %j: the login page's first screen is %s, greeting %j, its panel on the %s", async (stored, dir, greeting, panelSide) => {
  browser = await chromium.connect(inject("veskBrowserEndpoint"));
  const page = await browser.newPage({ viewport: { width: 900, height: 500 } });
  await page.goto(`${inject("veskAppUrl")}/splashscreen.html`);
  await page.evaluate((code) => (code === null ? localStorage.clear() : localStorage.setItem("vesk_lang", code)), stored);
  // The app's own scripts are held back: what shows is the page as built and marked.
  await page.route(/\/assets\/.*\.js$/, (route) => route.abort());
  await page.reload();

  const screen = await page.evaluate(() => {
    const shown = [...document.querySelectorAll("h1")].filter((heading) => heading.checkVisibility());
    return {
      dir: getComputedStyle(document.documentElement).direction,
      greetings: shown.map((heading) => heading.firstChild?.textContent),
      panelSide: (shown[0]?.closest("section")?.getBoundingClientRect().left ?? 0) < 450 ? "left" : "right",
    };
  });
  expect(screen).toEqual({ dir, greetings: [greeting], panelSide });
});
