import { afterEach, describe, expect, it } from "vitest";
import { frameErrors, frameSeed, soon } from "./frame.session";
import { startApp, type App } from "./support/app";
import { KEYS } from "./support/host/credentialStore";

const pathOf = (app: App) => app.page.evaluate(() => location.pathname + location.search);

describe("main window start-up and company switch", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("loads the session, restores the company's last route and remembers the next page", async () => {
    app = await startApp({ seed: frameSeed({ uiPrefs: { c1: { last_route: "/ais/ledger?account=411" } } }) });
    await expect.poll(() => pathOf(app), soon).toBe("/ais/ledger?account=411");
    await expect.poll(() => app.page.getByRole("heading", { level: 1 }).textContent(), soon).toBe("General Ledger");
    await expect.poll(() => app.page.locator('.module-sidebar [aria-current="page"]').textContent(), soon).toBe("General Ledger");

    await app.page.getByRole("link", { name: "Chart of Accounts" }).click();
    await expect.poll(() => app.host.store.getJson(KEYS.uiPrefs("c1")), soon).toMatchObject({ last_route: "/ais/accounts" });
    expect(frameErrors(app)).toEqual([]);
  });

  it("switches company on main:refresh: home first, then the new company's own route", async () => {
    app = await startApp({
      seed: frameSeed({ uiPrefs: { c2: { last_route: "/dms/tags" } } }),
      path: "/ais/accounts",
    });
    await expect.poll(() => app.page.getByRole("heading", { level: 1 }).textContent(), soon).toBe("Chart of Accounts");
    const hidesBefore = app.host.callsOf("hide_pip_window").length;

    app.host.store.set(KEYS.currentCompany, "c2");
    await app.host.push("main:refresh");

    await expect.poll(() => pathOf(app), soon).toBe("/dms/tags");
    await expect.poll(() => app.page.getByRole("heading", { level: 1 }).textContent(), soon).toBe("Tags");
    expect(app.host.callsOf("hide_pip_window").length).toBeGreaterThanOrEqual(hidesBefore + 2);
    expect(app.host.store.getJson(KEYS.uiPrefs("c2"))).toEqual({ last_route: "/dms/tags" });
    expect(frameErrors(app)).toEqual([]);
  });

  it("keeps the sidebar collapse per company across switches", async () => {
    app = await startApp({ seed: frameSeed({ uiPrefs: { c1: { last_route: "/ais" }, c2: { last_route: "/ais/ledger" } } }) });
    await expect.poll(() => pathOf(app), soon).toBe("/ais");
    const sidebar = app.page.locator(".module-sidebar");
    await app.page.getByRole("button", { name: "Collapse sidebar" }).click();
    await expect.poll(() => app.host.store.getJson(KEYS.uiPrefs("c1")), soon).toMatchObject({ "sidebar_collapsed:ais": true });

    app.host.store.set(KEYS.currentCompany, "c2");
    await app.host.push("main:refresh");
    await expect.poll(() => pathOf(app), soon).toBe("/ais/ledger");
    await expect.poll(() => sidebar.getAttribute("class"), soon).toBe("module-sidebar");

    app.host.store.set(KEYS.currentCompany, "c1");
    await app.host.push("main:refresh");
    await expect.poll(() => pathOf(app), soon).toBe("/ais");
    await expect.poll(() => sidebar.getAttribute("class"), soon).toBe("module-sidebar is-collapsed");
    expect(frameErrors(app)).toEqual([]);
  });
});
