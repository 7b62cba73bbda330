import { afterEach, describe, expect, it } from "vitest";
import { frameErrors, frameSeed } from "./frame.session";
import { startApp, type App } from "./support/app";
import { KEYS } from "./support/host/credentialStore";
import type { TabsState } from "../src/bridge";

const tabPaths = (app: App) =>
  app.page.locator(".vesk-tab-row [data-tab-path]").evaluateAll((nodes) => nodes.map((node) => node.getAttribute("data-tab-path")));
const pathOf = (app: App) => app.page.evaluate(() => location.pathname);
const stored = (app: App) => app.host.store.getJson(KEYS.tabs("c1")) as TabsState | null;
const tab = (app: App, path: string) => app.page.locator(`.vesk-tab-row [data-tab-path="${path}"]`);

describe("main window tabs", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("opens tabs by navigation, saves a burst once and restores them after a reload", async () => {
    app = await startApp({ seed: frameSeed(), path: "/dms/tags" });
    await expect.poll(() => tabPaths(app), { timeout: 15_000 }).toEqual(["/ais", "/finance", "/dms"]);
    expect(await tab(app, "/dms").getAttribute("data-active")).not.toBeNull();
    await expect.poll(() => app.host.callsOf("save_tabs_state").length).toBe(1);

    // A burst: pin the route as a custom tab, then close Finance right away.
    await app.page.evaluate(() => {
      document.querySelector<HTMLElement>('[aria-label="Pin current route as tab"]')!.click();
      document.querySelector<HTMLElement>('[data-tab-path="/finance"] [aria-label="Close"]')!.click();
    });
    await expect.poll(() => stored(app)?.open_tabs.map((entry) => entry.path)).toEqual(["/ais", "/dms", "/dms/tags"]);
    expect(stored(app)).toMatchObject({
      active_path: "/dms/tags",
      closed_history: [{ path: "/finance", title: "Finance Core" }],
    });
    expect(stored(app)?.open_tabs[2]).toMatchObject({ custom_title: "Tags", is_custom: true });
    // The burst was saved once: the next change's save is the third, not the fourth.
    await tab(app, "/ais").click();
    await expect.poll(() => stored(app)?.active_path).toBe("/ais");
    expect(app.host.callsOf("save_tabs_state")).toHaveLength(3);

    await app.page.reload();
    await expect.poll(() => tabPaths(app), { timeout: 15_000 }).toEqual(["/ais", "/dms", "/dms/tags"]);
    expect(await tab(app, "/dms/tags").textContent()).toContain("Tags");
    expect(frameErrors(app)).toEqual([]);
  });

  it("pins, groups and restores through the tab menus", async () => {
    app = await startApp({ seed: frameSeed(), path: "/ais" });
    await expect.poll(() => tabPaths(app), { timeout: 15_000 }).toEqual(["/ais", "/finance"]);

    await tab(app, "/finance").click({ button: "right" });
    await app.page.getByRole("menuitem", { name: "Pin Tab" }).click();
    await expect.poll(() => tabPaths(app)).toEqual(["/finance", "/ais"]);
    expect(await app.page.getByRole("menu").count()).toBe(0);

    await tab(app, "/ais").click({ button: "right" });
    await app.page.getByRole("menuitem", { name: "New Group" }).click();
    await app.page.getByPlaceholder("Group name…").fill("Books");
    await app.page.getByRole("button", { name: "Add" }).click();
    await app.page.getByRole("button", { name: /^Books/ }).waitFor();
    await expect.poll(() => stored(app)?.groups.map((group) => [group.name, group.color])).toEqual([["Books", "#6b7280"]]);

    await tab(app, "/ais").click({ button: "right" });
    await app.page.getByRole("menuitem", { name: "Close Tab", exact: true }).click();
    await app.page.getByTestId("tab-row").click({ button: "right", position: { x: 400, y: 10 } });
    await app.page.getByRole("menuitem", { name: /Restore/ }).click();
    await expect.poll(() => pathOf(app)).toBe("/ais");
    await expect.poll(() => tabPaths(app)).toEqual(["/finance", "/ais"]);
  });

  it("reorders tabs by dragging within their bucket only", async () => {
    const seed = frameSeed({
      tabs: {
        c1: {
          open_tabs: ["/ais", "/finance", "/hr", "/dms"].map((path) => ({ id: path, path, pinned: false })),
          closed_history: [],
          active_path: "/ais",
          groups: [],
        },
      },
    });
    app = await startApp({ seed, path: "/ais" });
    await expect.poll(() => tabPaths(app), { timeout: 15_000 }).toEqual(["/ais", "/finance", "/hr", "/dms"]);
    const saves = app.host.callsOf("save_tabs_state").length;

    // Under 5 px of movement is a click, not a drag.
    const hr = (await tab(app, "/hr").boundingBox())!;
    await app.page.mouse.move(hr.x + 20, hr.y + 10);
    await app.page.mouse.down();
    await app.page.mouse.move(hr.x + 23, hr.y + 10);
    await app.page.mouse.up();
    await expect.poll(() => pathOf(app)).toBe("/hr");
    expect(await tabPaths(app)).toEqual(["/ais", "/finance", "/hr", "/dms"]);

    const dms = (await tab(app, "/dms").boundingBox())!;
    const ais = (await tab(app, "/ais").boundingBox())!;
    await app.page.mouse.move(dms.x + 20, dms.y + 10);
    await app.page.mouse.down();
    await app.page.mouse.move(dms.x + 10, dms.y + 10, { steps: 3 });
    await app.page.mouse.move(ais.x + 5, ais.y + 10, { steps: 8 });
    const ghost = (await app.page.locator(".vesk-tab-drag-ghost").boundingBox())!;
    expect(Math.abs(ghost.x + ghost.width / 2 - (ais.x + 5 - 20 + dms.width / 2))).toBeLessThan(dms.width * 0.1);
    await app.page.mouse.up();
    await expect.poll(() => tabPaths(app)).toEqual(["/dms", "/ais", "/finance", "/hr"]);
    await expect.poll(() => stored(app)?.open_tabs.map((entry) => entry.path)).toEqual(["/dms", "/ais", "/finance", "/hr"]);
    expect(app.host.callsOf("save_tabs_state").length).toBeGreaterThan(saves);
    expect(await app.page.locator(".vesk-tab-drag-ghost").count()).toBe(0);
    expect(await pathOf(app)).toBe("/hr");
  });

  it("draws a pinned tab 32 px wide; with 50 tabs the wheel scrolls the strip and the active tab stays in sight", async () => {
    const paths = [...Array.from({ length: 49 }, (_, index) => `/m${index}`), "/ais"];
    const seed = frameSeed({
      tabs: {
        c1: {
          open_tabs: paths.map((path, index) => ({ id: path, path, pinned: index === 0 })),
          closed_history: [],
          active_path: "/ais",
          groups: [],
        },
      },
    });
    app = await startApp({ seed, path: "/ais" });
    await expect.poll(() => tabPaths(app).then((open) => open.length), { timeout: 15_000 }).toBe(50);
    expect((await tab(app, "/m0").boundingBox())?.width).toBe(32);

    const row = app.page.getByTestId("tab-row");
    const inSight = () =>
      app.page.evaluate(() => {
        const strip = document.querySelector('[data-testid="tab-row"]')!.getBoundingClientRect();
        const active = document.querySelector('.vesk-tab-row [data-tab-path="/ais"]')!.getBoundingClientRect();
        return active.left >= strip.left && active.right <= strip.right;
      });
    await expect.poll(inSight).toBe(true);
    const scrolled = () => row.evaluate((node) => node.scrollLeft);
    const before = await scrolled();
    expect(before).toBeGreaterThan(0);
    const box = (await row.boundingBox())!;
    await app.page.mouse.move(box.x + 60, box.y + box.height / 2);
    await app.page.mouse.wheel(0, -400);
    await expect.poll(scrolled).toBeLessThan(before);
  });
});
