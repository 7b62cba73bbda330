import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
type Logged = { method: string; path: string; body: { keys?: string[] } };

describe("tags, custom fields and correspondents", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });
  const posts = async (pattern: RegExp) => ((await app.sandbox.log()) as Logged[]).filter((e) => e.method === "POST" && pattern.test(e.path));
  const go = (path: string) =>
    app.page.evaluate((target) => {
      history.pushState(null, "", target);
      dispatchEvent(new PopStateEvent("popstate"));
    }, path);

  it("creates a trimmed lower-case tag once and deletes one after confirming", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/tags" });
    const { page } = app;
    await expect.poll(() => page.getByTestId("tag-row").count(), { timeout: 10_000 }).toBe(3);
    await page.getByRole("button", { name: "Add tag" }).click();
    await page.getByLabel("New tag name…").fill("  Banque ");
    await page.getByLabel("New tag name…").press("Enter");
    await expect.poll(() => page.getByTestId("tag-row").count()).toBe(4);
    await page.getByRole("button", { name: "Add tag" }).click();
    await page.getByLabel("New tag name…").fill("banque");
    await page.getByLabel("New tag name…").press("Enter");
    expect((await posts(/\/tags$/)).length).toBe(1);
    expect(await page.getByTestId("tag-row").filter({ hasText: "tva" }).textContent()).toContain("1 doc");

    await page.getByRole("button", { name: "Delete urgent" }).click();
    await page.getByTestId("tag-row").filter({ hasText: "urgent" }).getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => page.getByTestId("tag-row").count()).toBe(3);
  });

  it("adds a suggested field and a select field with its options", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/fields" });
    const { page } = app;
    await page.getByRole("tab", { name: /Optional/ }).click();
    await expect.poll(() => page.getByTestId("field-row").count()).toBe(4);
    await page.getByRole("button", { name: /\+ Due Date/ }).click();
    await expect.poll(() => page.getByTestId("field-row").count()).toBe(5);
    expect(await page.getByRole("button", { name: /\+ Due Date/ }).count()).toBe(0);
    await page.getByRole("button", { name: "Custom field" }).click();
    await page.getByRole("button", { name: /Select/ }).click();
    await page.getByLabel("Field name *").fill("Mode de paiement");
    await page.getByLabel("Options (comma-separated)").fill("Virement, , Chèque,");
    await page.getByRole("button", { name: "Add field" }).click();
    await expect.poll(() => page.getByTestId("field-row").count()).toBe(6);
    expect((await posts(/custom-fields$/)).map((e) => e.body.keys)).toEqual([
      ["key", "label", "field_type", "required", "options"],
      ["key", "label", "field_type", "required", "options"],
    ]);
  });

  it("gives a new correspondent the next reference, and /dms/clients lands here without a history entry", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    await page.getByTestId("doc-card").first().waitFor();
    const depth = await page.evaluate(() => history.length);
    await go("/dms/clients");
    await expect.poll(() => page.evaluate(() => location.pathname)).toBe("/dms/correspondents");
    expect(await page.evaluate(() => history.length)).toBe(depth + 1);
    await expect.poll(() => page.getByTestId("client-row").count()).toBe(3);
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await page.getByLabel("Name *").fill("Sarl Djurdjura Bois");
    await page.getByLabel("City", { exact: true }).fill("Tizi Ouzou");
    await page.getByRole("button", { name: "Add correspondent" }).click();
    await expect.poll(() => page.getByTestId("client-row").count()).toBe(4);
    expect(await page.getByTestId("client-row").filter({ hasText: "Djurdjura" }).textContent()).toContain("CLT-004");
  });

  it("shows a failed read of the correspondents with its reason and Retry, not an empty list", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "GET", path: "/api/v1/companies/1/dms/clients", status: 503 } }),
    });
    await go("/dms/correspondents");
    const alert = page.getByRole("alert").filter({ hasText: "Injected failure (503)" });
    await alert.waitFor();
    expect(await page.getByText("No correspondents yet").count()).toBe(0);
    await alert.getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => page.getByTestId("client-row").count(), { timeout: 10_000 }).toBe(3);
  });

  it("saves an unedited correspondent without a request and a new city without losing the street", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/correspondents" });
    const { page } = app;
    const edit = async () => {
      await page.getByRole("button", { name: "Edit Énergie Centre Distribution" }).click();
      await page.getByRole("form", { name: "Edit correspondent" }).waitFor();
    };
    const patches = async () => ((await app.sandbox.log()) as Logged[]).filter((e) => e.method === "PATCH" && /\/clients\/1$/.test(e.path));
    await edit();
    await page.getByRole("button", { name: "Save changes" }).click();
    await expect.poll(() => page.getByRole("form").count()).toBe(0);
    expect(await patches()).toEqual([]);

    await edit();
    await page.getByLabel("City", { exact: true }).fill("Blida");
    await page.getByRole("button", { name: "Save changes" }).click();
    await expect.poll(async () => (await patches()).map((e) => e.body.keys)).toEqual([["address"]]);
    await expect.poll(() => page.getByTestId("client-row").filter({ hasText: "Énergie" }).textContent()).toContain("Blida");
    const call = (path: string, init: RequestInit = {}) => fetch(`${app.sandbox.url}${path}`, { ...init, headers: { "Content-Type": "application/json", ...(init.headers ?? {}) } });
    const { token } = (await (await call("/api/auth/login", { method: "POST", body: JSON.stringify(ADMIN) })).json()) as { token: string };
    const clients = (await (await call("/api/v1/companies/1/dms/clients", { headers: { Authorization: `Bearer ${token}` } })).json()) as { id: string; address: string }[];
    expect(clients.find((c) => c.id === "1")?.address).toBe("Rue Ahmed Ghermoul, Blida");
  });
});
