import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };

describe("an idle module page", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("settles: its animations end, and the tab row's badge turns to sync in place with nothing animating", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await page.getByText("13 entries").waitFor({ timeout: 10_000 });
    // The badge's flip leaves the rest of the row where it was, so only the badge repaints.
    const people = page.locator(".vesk-sync-people");
    const live = await people.boundingBox();
    await page.locator('.vesk-sync-badge[data-state="syncing"]').waitFor({ timeout: 15_000 });
    expect(await people.boundingBox()).toEqual(live);
    const running = await page.evaluate(async () => {
      const endless = document
        .getAnimations()
        .filter((animation) => animation.effect?.getComputedTiming().iterations === Infinity)
        .map((animation) => (animation as CSSAnimation).animationName);
      if (endless.length > 0) return endless;
      await Promise.all(document.getAnimations().map((animation) => animation.finished));
      return document.getAnimations().map((animation) => (animation as CSSAnimation).animationName ?? "script");
    });
    expect(running).toEqual([]);
  });
});
