import { afterEach, describe, expect, it } from "vitest";
import { frameErrors, frameSeed } from "./frame.session";
import { startApp, type App } from "./support/app";
import { KEYS } from "./support/host/credentialStore";

const storedGeometry = (app: App) => app.page.evaluate(() => JSON.parse(localStorage.getItem("vesk.window_state") ?? "null"));
const pathOf = (app: App) => app.page.evaluate(() => location.pathname + location.search);
const slow = { timeout: 15_000 };

describe("main window chrome", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("maximizes on a first run, keeps the geometry after a move and restores it on reload", async () => {
    app = await startApp({ seed: frameSeed(), path: "/ais" });
    const main = app.host.windows.main;
    await expect.poll(() => main.maximized, slow).toBe(true);
    main.visible = true;

    const bar = app.page.getByTestId("title-bar");
    await bar.waitFor(slow);
    await app.page.getByRole("button", { name: "Maximize" }).hover();
    await app.page.getByRole("button", { name: "Maximize" }).click();
    await expect.poll(() => main.maximized).toBe(false);
    await app.page.getByRole("button", { name: "Maximize" }).waitFor();

    // The user drags the window somewhere else: the shell reports the move.
    main.position = { x: 140, y: 90 };
    await app.host.push("window:moved", main.position, "main");
    await expect.poll(() => storedGeometry(app)).toEqual({ ...main.size, x: 140, y: 90, maximized: false });

    main.size = { width: 1000, height: 700 };
    main.position = { x: 10, y: 20 };
    await app.page.evaluate(() =>
      localStorage.setItem("vesk.window_state", JSON.stringify({ width: 1111, height: 777, x: 33, y: 44, maximized: false })),
    );
    await app.page.reload();
    await expect.poll(() => ({ size: main.size, position: main.position }), slow).toEqual({
      size: { width: 1111, height: 777 },
      position: { x: 33, y: 44 },
    });
    expect(main.maximized).toBe(false);
    expect(frameErrors(app)).toEqual([]);
  });

  it("moves the window from the bar's own surface and closes from its control", async () => {
    app = await startApp({ seed: frameSeed(), path: "/ais" });
    const main = app.host.windows.main;
    const bar = app.page.getByTestId("title-bar");
    await bar.waitFor(slow);
    await app.page.getByText("SARL Atlas Sétif").click();
    expect(main.operations).not.toContain("start_dragging");
    const box = (await bar.boundingBox())!;
    await app.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    expect(main.operations).not.toContain("start_dragging");
    await app.page.mouse.down();
    await app.page.mouse.move(box.x + box.width / 2 + 20, box.y + box.height / 2, { steps: 4 });
    await app.page.mouse.up();
    await expect.poll(() => main.operations).toContain("start_dragging");

    await app.page.locator(".vesk-window-controls").getByRole("button", { name: "Close" }).click();
    await expect.poll(() => main.closed).toBe(true);
  });

  it("opens the window menu outside text fields and runs its entries", async () => {
    app = await startApp({ seed: frameSeed(), path: "/ais/accounts" });
    await app.page.getByTestId("title-bar").waitFor(slow);
    await app.page.locator("main").click({ button: "right", position: { x: 300, y: 300 } });
    await app.page.getByRole("menuitem", { name: /New Entry/ }).click();
    await expect.poll(() => pathOf(app)).toBe("/ais/accounts?new=entry");
    expect(await app.page.getByRole("menu").count()).toBe(0);

    // Near the bottom right corner the menu opens to the left of and above the pointer.
    const viewport = app.page.viewportSize()!;
    await app.page.mouse.click(viewport.width - 10, viewport.height - 10, { button: "right" });
    const menu = app.page.locator(".vesk-context-menu");
    await menu.waitFor();
    const box = (await menu.boundingBox())!;
    expect(box.x + box.width).toBeLessThanOrEqual(viewport.width - 10);
    expect(box.y + box.height).toBeLessThanOrEqual(viewport.height - 10);
    await app.page.keyboard.press("Escape");
    expect(await menu.count()).toBe(0);

    // Text fields keep the web view's own menu.
    await app.page.goto(`${app.appUrl}/settings/profile`);
    const field = app.page.locator("input:not([type=file])").first();
    await field.waitFor(slow);
    await field.click({ button: "right" });
    expect(await menu.count()).toBe(0);
    await app.page.locator("main").click({ button: "right", position: { x: 5, y: 5 } });
    expect(await menu.count()).toBe(1);
  });

  it("switches language from the user menu and signs out to the login window", async () => {
    app = await startApp({ seed: frameSeed(), path: "/ais" });
    const trigger = app.page.getByRole("button", { name: /comptable@vesk\.dz/ });
    await trigger.waitFor(slow);
    await trigger.click();
    const menu = app.page.getByRole("menu");
    expect(await menu.textContent()).toContain("2 workspaces");
    await menu.getByRole("button", { name: "FR" }).click();
    await expect.poll(() => app.page.evaluate(() => [document.documentElement.lang, localStorage.getItem("vesk_lang")])).toEqual(["fr", "fr"]);
    expect(await menu.getByRole("menuitem", { name: "Changer" }).count()).toBe(1);

    await menu.getByRole("menuitem", { name: "Déconnexion" }).click();
    await expect.poll(() => app.host.calls.map((call) => call.cmd).filter((cmd) => cmd === "delete_token" || cmd === "show_splash_window")).toEqual([
      "delete_token",
      "show_splash_window",
    ]);
    expect(app.host.store.get(KEYS.token)).toBeNull();
    expect(app.host.windows.splashscreen.visible).toBe(true);
    expect(app.host.windows.main.visible).toBe(false);
  });
});

