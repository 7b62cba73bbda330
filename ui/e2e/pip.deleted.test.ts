import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { KEYS } from "./support/host/credentialStore";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 15_000 };

describe("the viewer and a deleted document", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("says the document the library deleted was deleted and shows another", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const viewer = await app.openWindow("pici_n_pic.html");
    await viewer.locator(".pip-empty").waitFor(slow);
    const card = app.page.getByRole("article", { name: "Reçu caisse 0042.png" });
    await card.getByRole("button", { name: "PiP" }).click(slow);
    const title = viewer.getByTestId("pip-title");
    await expect.poll(() => title.textContent(), slow).toBe("Reçu caisse 0042.png");
    await viewer.locator(".pip-image-box img").waitFor(slow);

    await card.getByRole("button", { name: "Delete" }).click();
    await app.page.keyboard.press("Enter");
    const notice = viewer.getByTestId("pip-notice");
    await notice.waitFor(slow);
    expect(await notice.textContent()).toBe("This document was deletedReçu caisse 0042.png");
    await expect.poll(() => title.textContent()).not.toBe("Reçu caisse 0042.png");
    expect(await title.textContent()).not.toBe("No documents");
  });

  it("finds a document deleted elsewhere gone when it fetches it, and drops it from its list", async () => {
    app = await startApp({ page: "pici_n_pic.html", signIn: ADMIN });
    const token = app.host.store.get(KEYS.token)!;
    const gone = await fetch(`${app.sandbox.url}/api/v1/companies/1/dms/documents/2`, { method: "DELETE", headers: { Authorization: `Bearer ${token}` } });
    expect(gone.status).toBe(204);
    await app.page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow);
    const doc = (id: string, title: string, mimeType: string) => ({ id, clientId: "", clientName: "", title, mimeType, thumb: null });
    const docs = [doc("2", "Reçu caisse 0042.png", "image/png"), doc("3", "Notes de clôture.txt", "text/plain")];
    await app.host.push("pip:load", { docs, currentId: "2", token, companyId: "1", baseUrl: "", clients: [] }, "PIP");

    const notice = app.page.getByTestId("pip-notice");
    await notice.waitFor(slow);
    expect(await notice.textContent()).toContain("Reçu caisse 0042.png");
    const title = app.page.getByTestId("pip-title");
    await expect.poll(() => title.textContent(), slow).toBe("Notes de clôture.txt");
    await app.page.mouse.move(300, 300);
    await app.page.mouse.move(310, 305);
    await app.page.getByTestId("pip-bar").getByRole("button", { name: "Next" }).click();
    expect(await title.textContent()).toBe("Notes de clôture.txt");
  });
});
