import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { frameSeed, soon } from "./frame.session";
import { startApp, type App } from "./support/app";

// One browser for the table: each row navigates inside the running app.
describe("deep links of the main window", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ seed: frameSeed() });
  });
  afterAll(async () => {
    await app?.close();
  });

  async function open(path: string) {
    await app.page.evaluate((target) => {
      history.pushState(null, "", target);
      dispatchEvent(new PopStateEvent("popstate"));
    }, path);
  }

  const shown = () => app.page.locator("main h1, main button.pip-toggle").first().textContent();
  const where = () => app.page.evaluate(() => location.pathname);

  it.each([
    ["/ais", "/ais", "Journal Entries", true],
    ["/ais/accounts", "/ais/accounts", "Chart of Accounts", true],
    ["/ais/TemplateMaker", "/ais/TemplateMaker", "Entry Templates", true],
    ["/ais/recurring", "/ais/recurring", "Open PiP", true],
    ["/dms", "/dms", "Documents", true],
    ["/dms/main/view/7f3a", "/dms/main/view/7f3a", "No document selected", true],
    ["/dms/places", "/dms/places", "Storage", true],
    ["/dms/places/index copy", "/dms/places/index%20copy", "Emplacements d'archive", true],
    ["/dms/permissions", "/dms/permissions", "Accès DMS", true],
    ["/dms/storage-sync", "/dms/storage-sync", "404 - Page Not Found", true],
    ["/stock/balance", "/stock/balance", "Stock Balance", true],
    ["/stock/settings", "/stock/settings", "404 - Page Not Found", true],
    ["/cms/users/3", "/cms/users/3", "CMS User Details", false],
    ["/finance", "/finance", "404 - Page Not Found", false],
    ["/settings/users", "/settings/members", null, false],
  ])("%s → %s shows %j (module sidebar: %s)", async (path, landed, heading, sidebar) => {
    await open(path);
    await expect.poll(where, soon).toBe(landed);
    if (heading !== null) await expect.poll(shown, soon).toBe(heading);
    await expect.poll(() => app.page.locator(".module-sidebar").count(), soon).toBe(sidebar ? 1 : 0);
  });
});
