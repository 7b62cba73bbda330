import { afterEach, expect, it } from "vitest";
import { frameErrors, frameSeed, soon } from "./frame.session";
import { startApp, type App } from "./support/app";

let app: App | undefined;
afterEach(async () => {
  await app?.close();
  app = undefined;
});

// The app reaches each module through its entry file; what the entry exports for other modules (the
// library's viewer, its HTML sanitiser) still loads only with the pages that use it.
it("opens the chart of accounts without the document library's viewer code", async () => {
  app = await startApp({ seed: frameSeed(), path: "/ais/accounts" });
  await expect.poll(() => app!.page.getByRole("heading", { level: 1 }).textContent(), soon).toBe("Chart of Accounts");
  const scripts = await app.page.evaluate(() =>
    performance
      .getEntriesByType("resource")
      .map((entry) => entry.name)
      .filter((name) => new URL(name).pathname.endsWith(".js")),
  );
  expect(scripts.length).toBeGreaterThan(0);
  const texts = await Promise.all(scripts.map(async (url) => (await fetch(url)).text()));
  expect(scripts.filter((_, index) => texts[index]!.includes("DOMPurify"))).toEqual([]);
  expect(frameErrors(app)).toEqual([]);
});
