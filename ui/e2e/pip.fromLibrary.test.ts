import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { KEYS } from "./support/host/credentialStore";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 15_000 };

interface LogEntry {
  method: string;
  path: string;
  query: Record<string, string[]>;
  authorization: boolean;
}

describe("the viewer opened from the library", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("opens on the receipt, walks the company's documents and follows its window's closing", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main/view/2" });
    const viewer = await app.openWindow("pici_n_pic.html");
    await viewer.locator(".pip-empty").waitFor(slow);
    const token = app.host.store.get(KEYS.token)!;
    const pipButton = app.page.getByRole("button", { name: /^PiP/ });
    await pipButton.click(slow);

    const image = viewer.locator(".pip-image-box img");
    await image.waitFor(slow);
    await expect.poll(() => image.evaluate((img: HTMLImageElement) => [img.naturalWidth, img.naturalHeight]), slow).toEqual([48, 32]);
    const main = app.host.calls.filter((c) => c.window === "main").map((c) => c.cmd);
    const from = main.indexOf("save_ui_pref");
    expect(main.slice(from).filter((cmd) => ["save_ui_pref", "show_pip_window", "plugin:event|emit"].includes(cmd))).toEqual([
      "save_ui_pref",
      "show_pip_window",
      "plugin:event|emit",
    ]);
    const raws = ((await app.sandbox.log()) as LogEntry[]).filter((e) => /\/raw$/.test(e.path) && e.path.includes("/documents/2/"));
    expect(raws.filter((e) => e.query.size?.[0] === "full" && e.authorization).length).toBeGreaterThanOrEqual(1);
    for (const [key, value] of Object.entries(app.host.store.entries())) {
      if (key !== KEYS.token) expect(value).not.toContain(token);
    }
    expect(app.host.windows.PIP.visible).toBe(true);
    await expect.poll(() => pipButton.locator("span").count()).toBe(1);

    await viewer.mouse.move(300, 300);
    await viewer.mouse.move(310, 310);
    const title = viewer.getByTestId("pip-title");
    const first = await title.textContent();
    await viewer.getByTestId("pip-bar").getByRole("button", { name: "Next" }).click();
    await expect.poll(() => title.textContent()).not.toBe(first);
    await viewer.getByTestId("pip-bar").getByRole("button", { name: "Previous" }).click();
    await expect.poll(() => title.textContent()).toBe(first);

    await viewer.getByRole("button", { name: "Close" }).click();
    await expect.poll(() => app.host.windows.PIP.visible).toBe(false);
    // The view's button loses its "open" dot once the window says it is hidden.
    await expect.poll(() => pipButton.locator("span").count(), slow).toBe(0);
  });

  it("shows the new title of a document renamed in the main window", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main/view/2" });
    const viewer = await app.openWindow("pici_n_pic.html");
    await viewer.locator(".pip-empty").waitFor(slow);
    await app.page.getByRole("button", { name: /^PiP/ }).click(slow);
    const title = viewer.getByTestId("pip-title");
    await expect.poll(() => title.textContent(), slow).toBe("Reçu caisse 0042.png");

    await app.page.getByRole("button", { name: "Edit title" }).click();
    await app.page.getByLabel("Title").fill("Reçu caisse 0042 revu.png");
    await app.page.getByLabel("Title").press("Enter");
    await expect.poll(() => title.textContent(), slow).toBe("Reçu caisse 0042 revu.png");
  });
});
