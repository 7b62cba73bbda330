import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

describe("home dashboard in the main window", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("draws the greeting, the charts and the module menu from sample data only", async () => {
    app = await startApp({ signIn: { email: "admin@vesk.dz", password: "Admin2024!" } });
    const { page } = app;
    await page.getByRole("heading", { name: /^Good (morning|afternoon|evening), Samir$/ }).waitFor();
    await page.locator(".recharts-radar").first().waitFor();
    expect(await page.locator(".home-activity-chart").count()).toBe(1);

    // A corner of the menu is at the pointer (below it, or above it near the window's bottom), even
    // though the dashboard's blocks have just faded in, and the menu is inside the window.
    // The pointer is read from the press itself: the page may still move between a look at the row and the press.
    await page.evaluate(() =>
      document.addEventListener("contextmenu", (event) => (document.body.dataset.pointer = `${event.clientX},${event.clientY}`), { once: true, capture: true }),
    );
    await page.getByTestId("home-module").nth(3).click({ button: "right", position: { x: 60, y: 12 } });
    const [pointerX, pointerY] = (await page.evaluate(() => document.body.dataset.pointer!)).split(",").map(Number);
    expect(await page.getByRole("menuitem").allTextContents()).toEqual([" Force Sync", " Duplicate", " Remove"]);
    await page.getByRole("menu").evaluate((menu) => Promise.all(menu.getAnimations().map((animation) => animation.finished)));
    const menuBox = (await page.getByRole("menu").boundingBox())!;
    expect(Math.abs(menuBox.x - pointerX)).toBeLessThanOrEqual(1);
    expect(Math.min(Math.abs(menuBox.y - pointerY), Math.abs(menuBox.y + menuBox.height - pointerY))).toBeLessThanOrEqual(1);
    const viewport = page.viewportSize()!;
    expect(menuBox.y + menuBox.height).toBeLessThanOrEqual(viewport.height);

    await page.getByRole("tab", { name: "Heatmap" }).click();
    expect(await page.locator(".home-heat-grid .home-heat-cell").count()).toBe(53 * 7);
    const log = (await app.sandbox.log()) as { path?: string }[];
    expect(log.filter((entry) => /dashboard|home/i.test(entry.path ?? ""))).toEqual([]);
  });

  it("settles: no endless animation, every one ends, and the clock's colon blinks with its tick", async () => {
    app = await startApp({ signIn: { email: "admin@vesk.dz", password: "Admin2024!" } });
    const { page } = app;
    await page.getByRole("heading", { name: /^Good (morning|afternoon|evening), Samir$/ }).waitFor();
    await page.locator(".recharts-radar").first().waitFor();
    // The dashboard's own animations; the frame around it has its own.
    const dashboard = page.locator(".home-page");
    const endless = await dashboard.evaluate((home) =>
      home
        .getAnimations({ subtree: true })
        .filter((animation) => animation.effect?.getComputedTiming().iterations === Infinity)
        .map((animation) => (animation as CSSAnimation).animationName),
    );
    expect(endless).toEqual([]);
    const left = await dashboard.evaluate(async (home) => {
      await Promise.all(home.getAnimations({ subtree: true }).map((animation) => animation.finished));
      return home.getAnimations({ subtree: true }).length;
    });
    expect(left).toBe(0);

    // Read in one turn, so the seconds and the colon come from the same drawing.
    const clock = () =>
      page.getByTestId("home-time").evaluate((time) => ({
        odd: Number(time.querySelector("small")!.textContent) % 2 === 1,
        hidden: getComputedStyle(time.querySelector(".home-blink")!).visibility === "hidden",
      }));
    const first = await clock();
    expect(first.hidden).toBe(first.odd);
    await expect.poll(async () => (await clock()).odd, { timeout: 5_000 }).toBe(!first.odd);
    const second = await clock();
    expect(second.hidden).toBe(second.odd);
  });
});
