import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

// A page box that keeps a transform once its fade-in has run turns every fixed layer inside it
// into a layer of the page box (a dialog opening hundreds of pixels off, a backdrop covering the
// form only). After the fade-in, a fixed box inside the page must sit at the window's corner.
describe("page boxes after their fade-in", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ signIn: { email: "admin@vesk.dz", password: "Admin2024!" }, path: "/" });
  });
  afterAll(async () => {
    await app?.close();
  });

  // Each box is one only its own page has, so the page left behind cannot answer for it.
  it.each([
    ["/ais", "main.af", null],
    ["/ais/trialBalance", ".books-fade", null],
    // The year's form, opened by the page's button, is its fading box.
    ["/ais/fiscal-year", "section.books-fade", "NEW"],
    ["/", ".home-block", null],
  ] as const)("on %s a fixed layer inside %s is placed against the window", async (path, box, opener) => {
    const { page } = app;
    await page.evaluate((target) => {
      history.pushState(null, "", target);
      dispatchEvent(new PopStateEvent("popstate"));
    }, path);
    if (opener) await page.getByRole("button", { name: opener, exact: true }).click();
    const found = page.locator(box).first();
    await found.waitFor();
    const corner = await found.evaluate(async (element) => {
      await Promise.all(element.getAnimations().map((animation) => animation.finished));
      const probe = document.createElement("div");
      probe.style.cssText = "position: fixed; left: 0; top: 0; width: 10px; height: 10px";
      element.appendChild(probe);
      const rect = probe.getBoundingClientRect();
      probe.remove();
      return { left: rect.left, top: rect.top };
    });
    expect(corner).toEqual({ left: 0, top: 0 });
  });
});
