import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

// A one-page PDF, small enough to inline.
const PDF = Buffer.from(
  "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n" +
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n",
);

describe("developer document console against the sandbox", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("signs in, creates a tag and a client, uploads a PDF, lists it and deletes it", async () => {
    app = await startApp({ signIn: { email: "admin@vesk.dz", password: "Admin2024!" }, path: "/ais/test" });
    const { page } = app;

    await page.getByLabel("Email").fill("admin@vesk.dz");
    await page.getByLabel("Password").fill("Admin2024!");
    await page.getByRole("button", { name: "Login" }).click();
    await page.getByRole("button", { name: /SARL Atlas Distribution/ }).click();

    await page.getByPlaceholder("Tag name").fill("E2E tag");
    await page.getByPlaceholder("Tag name").press("Enter");
    await expect.poll(() => page.locator(".dms-side .dms-tag", { hasText: "E2E tag" }).count()).toBe(1);

    await page.getByRole("button", { name: "Clients", exact: true }).click();
    await page.getByPlaceholder("Name*").fill("Client E2E");
    await page.getByRole("button", { name: "Add Client" }).click();
    await expect.poll(() => page.locator(".dms-side li", { hasText: "Client E2E" }).count()).toBe(1);

    await page.getByRole("button", { name: "Upload", exact: true }).click();
    await page.getByPlaceholder("Invoice #2024-01").fill("E2E invoice");
    await page.locator(".dms-upload select").selectOption({ label: "Client E2E" });
    await page.locator(".dms-upload .dms-tag", { hasText: "E2E tag" }).click();
    await page.locator(".dms-upload input[type=file]").setInputFiles({ name: "e2e.pdf", mimeType: "application/pdf", buffer: PDF });
    await page.locator(".dms-upload").getByRole("button", { name: "Upload", exact: true }).click();

    const row = page.getByTestId("dms-doc").filter({ hasText: "E2E invoice" });
    await expect.poll(() => row.count()).toBe(1);
    expect(await row.textContent()).toContain("Client E2E");
    expect(await row.textContent()).toContain("pdf");

    await row.click();
    await expect.poll(() => page.getByTestId("dms-detail").textContent()).toContain("E2E invoice");
    page.once("dialog", (dialog) => void dialog.accept());
    await page.getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => row.count()).toBe(0);

    const log = JSON.stringify(await app.sandbox.log());
    expect(log).toMatch(/POST[^}]*\/dms\/documents/);
    expect(log).toMatch(/DELETE[^}]*\/dms\/documents\//);
    expect(await page.evaluate(() => JSON.stringify(localStorage))).not.toMatch(/dev_token|Bearer/);
  });
});
