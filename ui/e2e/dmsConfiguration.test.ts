import { afterEach, describe, expect, it } from "vitest";
import { soon } from "./frame.session";
import { startApp, type App } from "./support/app";
import { answerNext } from "./support/writeAnswers";
import { formatStorageBytes } from "../src/modules/dms/manage/storageBytes";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };

describe("storage figures and upload settings", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("shows the server's storage figures", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/storage" });
    const call = (path: string, init: RequestInit = {}) => fetch(`${app.sandbox.url}${path}`, { ...init, headers: { "Content-Type": "application/json", ...(init.headers ?? {}) } });
    const { token } = (await (await call("/api/auth/login", { method: "POST", body: JSON.stringify(ADMIN) })).json()) as { token: string };
    const stats = (await (await call("/api/v1/companies/1/dms/storage/stats", { headers: { Authorization: `Bearer ${token}` } })).json()) as { total_bytes: number; document_count: number; by_type: unknown[]; by_month: unknown[]; by_storage_place: unknown[] };
    const figure = (label: string) => app.page.getByTestId(`figure-${label}`).textContent();
    await expect.poll(() => figure("Total used"), soon).toBe(formatStorageBytes(stats.total_bytes));
    expect(await figure("Documents")).toBe(stats.document_count.toLocaleString("en-US"));
    expect(await figure("Types")).toBe(String(stats.by_type.length));
    expect(await app.page.getByRole("region", { name: "By storage place" }).getByTestId("stat-row").count()).toBe(stats.by_storage_place.length);
  });

  it("tells a failed read of the figures with a retry, never showing nothing as the figures", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    await answerNext(app.sandbox.url, "GET", "/api/v1/companies/1/dms/storage/stats", "refused");
    await page.evaluate(() => {
      history.pushState(null, "", "/dms/storage");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    const failed = page.getByRole("alert").filter({ hasText: "Injected failure (500)" });
    await failed.waitFor(soon);
    // Figures not read show no number, and no section says it has no data.
    const figures = ["Total used", "Documents", "Types", "Months"].map((label) => page.getByTestId(`figure-${label}`).textContent());
    expect(await Promise.all(figures)).toEqual(["—", "—", "—", "—"]);
    expect(await page.getByText("No data yet").count()).toBe(0);
    await failed.getByRole("button").click();
    await expect.poll(() => failed.count(), soon).toBe(0);
    expect(await page.getByTestId("figure-Documents").textContent()).not.toBe("0");
  });

  it("keeps the allowed types and the size limit across a reload", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    await page.getByLabel("Extension").fill(".PDF");
    await page.getByLabel("Extension").press("Enter");
    await page.getByRole("button", { name: "+.docx" }).click();
    await page.getByLabel("Max upload size (MB)").fill("12");
    await page.getByRole("button", { name: "Save" }).click();
    await page.getByText("Max upload size set to 12 MB").waitFor();
    await page.reload();
    await page.getByText("2 restriction(s)").waitFor();
    expect((await page.getByTitle("Remove").allTextContents()).map((text) => text.trim())).toEqual([".PDF", ".DOCX"]);
    expect(await page.getByLabel("Max upload size (MB)").inputValue()).toBe("12");
  });

  it("creates, changes and deletes an access profile", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/roles" });
    const { page } = app;
    await page.getByRole("tab", { name: "Profils DMS" }).click();
    await expect.poll(() => page.getByTestId("profile-card").count(), soon).toBe(2);
    await page.getByRole("button", { name: "Nouveau profil" }).click();
    await page.getByLabel("Nom *").fill("Auditeur");
    await page.getByRole("form").getByLabel("Exporter").check();
    await page.getByRole("button", { name: "Créer le profil" }).click();
    await expect.poll(() => page.getByTestId("profile-card").count(), soon).toBe(3);
    const card = page.getByTestId("profile-card").filter({ hasText: "Auditeur" });
    await card.getByLabel("Partager").click();
    await expect.poll(() => card.getByLabel("Partager").isChecked(), soon).toBe(true);
    await card.getByRole("button", { name: "Delete Auditeur" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => page.getByTestId("profile-card").count(), soon).toBe(2);
    await page.getByText("Profile deleted").waitFor();
    const log = (await app.sandbox.log()) as { method: string; path: string; body: { keys?: string[] } }[];
    expect(log.filter((e) => /access-profiles/.test(e.path) && e.method !== "GET").map((e) => e.method)).toEqual(["POST", "PATCH", "DELETE"]);
  });

  it("tree edits keep the digital and cloud kinds and the deep place, and delete nothing", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/places" });
    const { page } = app;
    const places = async () => {
      const { token } = (await (await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) })).json()) as { token: string };
      const answer = await fetch(`${app.sandbox.url}/api/v1/companies/1/dms/storage-places`, { headers: { Authorization: `Bearer ${token}` } });
      return (await answer.json()) as { id: string; parent_id: string | null; name: string; kind: string; color: string }[];
    };
    const spaces = page.getByTestId("space-card");
    await expect.poll(() => spaces.count(), soon).toBe(3);
    expect(await page.getByTestId("places-counts").textContent()).toBe("3 SPACES · 1 ROOMS");

    const server = spaces.filter({ hasText: "Serveur GED" });
    await server.getByRole("button", { name: "Edit" }).click();
    await server.getByLabel("Space name...").fill("Serveur GED principal");
    await server.getByLabel("Space name...").press("Enter");
    await spaces.filter({ hasText: "Sauvegarde en ligne" }).getByRole("button", { name: "Edit" }).click();
    await page.getByRole("button", { name: "#D4537E" }).click();
    await page.getByRole("button", { name: "CANCEL" }).click();

    await spaces.filter({ hasText: "Siège Alger" }).getByText("OPEN").click();
    await page.getByRole("button", { name: "NEW ROOM" }).first().click();
    await page.getByLabel("Name...").fill("Salle B");
    await page.getByLabel("Name...").press("Enter");
    const archives = page.getByTestId("room-card").filter({ hasText: "Salle d'archives" });
    await archives.getByRole("button", { name: "+ new folder" }).click();
    await archives.getByLabel("Name...").fill("Boîte 7");
    await archives.getByLabel("tag...").fill("contrats");
    await archives.getByLabel("Name...").press("Enter");
    await page.getByLabel("Search...").fill("CONTRATS");
    await expect.poll(() => page.getByTestId("folder-row").allTextContents(), soon).toEqual(["Boîte 7contrats"]);
    expect(await page.getByTestId("room-card").count()).toBe(1);
    await page.getByLabel("Search...").fill("");

    await expect.poll(async () => (await places()).map((p) => p.name).sort(), soon).toEqual(
      ["Armoire A", "Boîte 7", "Classeur 2024", "Salle B", "Salle d'archives", "Sauvegarde en ligne", "Serveur GED principal", "Siège Alger"].sort(),
    );
    const stored = await places();
    const named = (name: string) => stored.find((p) => p.name === name)!;
    expect([named("Serveur GED principal").kind, named("Sauvegarde en ligne").kind, named("Salle B").kind, named("Boîte 7").kind]).toEqual(["digital", "cloud", "physical", "physical"]);
    expect(named("Sauvegarde en ligne").color).toBe("#D4537E");
    expect(named("Salle B").parent_id).toBe(named("Siège Alger").id);
    expect(named("Boîte 7").parent_id).toBe(named("Salle d'archives").id);
    expect(named("Classeur 2024").parent_id).toBe(named("Armoire A").id);
    const log = (await app.sandbox.log()) as { method: string; path: string }[];
    const writes = log.filter((e) => /storage-places/.test(e.path) && e.method !== "GET").map((e) => e.method);
    expect(writes).not.toContain("DELETE");
    expect(writes.filter((m) => m === "POST")).toHaveLength(2);

    await page.reload();
    await spaces.filter({ hasText: "Siège Alger" }).getByText("OPEN").click();
    await expect.poll(() => page.getByTestId("room-row").allTextContents(), soon).toEqual(["Salle d'archives2 folders", "Salle B0 folders"]);
  });

  it("says so when the server refuses a deletion and shows the places it still holds", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/places" });
    const { page } = app;
    const spaces = page.getByTestId("space-card");
    await expect.poll(() => spaces.count(), soon).toBe(3);
    await spaces.filter({ hasText: "Siège Alger" }).getByRole("button", { name: "Delete" }).click();
    await page.getByText("The storage places could not be saved").waitFor();
    await page.getByText("Storage place has children").waitFor();
    await expect.poll(() => spaces.filter({ hasText: "Siège Alger" }).count(), soon).toBe(1);
    const log = (await app.sandbox.log()) as { method: string; path: string; status: number }[];
    expect(log.filter((e) => e.method === "DELETE" && /storage-places/.test(e.path)).length).toBeGreaterThan(0);
  });

  it("adds a digital place in two steps and deletes it after the confirmation box", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/places/index copy" });
    const { page } = app;
    await expect.poll(() => page.getByTestId("place-card").count(), soon).toBe(6);
    await page.getByRole("button", { name: "Ajouter" }).click();
    await page.getByRole("button", { name: "Numérique" }).click();
    await page.getByLabel("Label *").fill("NAS Bureau");
    await page.getByRole("button", { name: "Enregistrer" }).click();
    const section = page.getByRole("region", { name: "Numérique" });
    await expect.poll(() => section.getByTestId("place-card").count(), soon).toBe(2);
    page.once("dialog", (dialog) => void dialog.accept());
    await page.getByRole("button", { name: "Supprimer NAS Bureau" }).click();
    await expect.poll(() => section.getByTestId("place-card").count(), soon).toBe(1);
  });
});
