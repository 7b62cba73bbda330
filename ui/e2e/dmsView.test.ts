import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { startApp, type App } from "./support/app";
import { settled } from "./support/heldRoute";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
type Logged = { method: string; path: string; body: { keys?: string[] } };

// How many of the canvas's pixels are dark: text drawn on a white page.
const darkPixels = (page: Page) =>
  page.getByTestId("pdf-canvas").evaluate((canvas: HTMLCanvasElement) => {
    const { data } = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height);
    let dark = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i]! < 100 && data[i + 3]! > 0) dark++;
    return dark;
  });

describe("document view and its viewers", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const open = (id: string) => startApp({ signIn: ADMIN, path: `/dms/main/view/${id}` });
  const viewer = () => app.page.getByTestId("doc-viewer");

  it("draws the PDF onto a canvas and turns to page 2", async () => {
    app = await open("1");
    const { page } = app;
    await expect.poll(() => darkPixels(page), { timeout: 20_000 }).toBeGreaterThan(100);
    expect(await page.locator("iframe, embed, object").count()).toBe(0);
    expect(await page.getByTestId("pager").textContent()).toBe("1 / 2");
    await page.getByRole("button", { name: "Next page" }).click();
    await expect.poll(() => page.getByTestId("pdf-canvas").getAttribute("data-page")).toBe("2");
    await expect.poll(() => page.getByTestId("pager").textContent()).toBe("2 / 2");
    await expect.poll(() => darkPixels(page), { timeout: 10_000 }).toBeGreaterThan(50);
    expect(app.pageErrors.filter((e) => !/favicon/.test(e))).toEqual([]);
  });

  it.each([
    ["2", "image", async (page: Page) => expect(await page.getByTestId("viewer-image").evaluate((img: HTMLImageElement) => img.naturalWidth)).toBe(48)],
    ["10", "image", async (page: Page) => expect(await page.getByTestId("viewer-image").evaluate((img: HTMLImageElement) => img.naturalWidth)).toBe(240)],
    ["3", "text", async (page: Page) => expect(await page.getByTestId("viewer-text").textContent()).toContain("clôture")],
    ["4", "text", async (page: Page) => expect(await page.getByTestId("viewer-text").textContent()).toMatch(/<\w+/)],
    ["5", "text", async (page: Page) => expect(await page.getByTestId("viewer-text").textContent()).toContain("date;libelle")],
    ["6", "audio", async (page: Page) => expect(await page.getByTestId("viewer-audio").getAttribute("src")).toMatch(/^blob:/)],
    ["14", "video", async (page: Page) => expect(await page.getByTestId("viewer-video").getAttribute("poster")).toMatch(/^blob:/)],
    ["13", "office", async (page: Page) => expect(await page.getByTestId("viewer-image").evaluate((img: HTMLImageElement) => img.naturalWidth)).toBe(640)],
    ["15", "other", async (page: Page) => expect(await page.getByTestId("doc-viewer").getByRole("button", { name: "Download" }).count()).toBe(1)],
    [
      "11",
      "office",
      async (page: Page) => {
        const word = page.locator(".dms-doc-page");
        expect(await word.locator("h1").textContent()).toBe("Contrat de prestation");
        expect(await word.locator("td").count()).toBe(4);
        expect(await word.locator("img").getAttribute("src")).toMatch(/^data:image\/png/);
        const html = await word.innerHTML();
        expect(html).not.toMatch(/javascript:|<script|onclick/i);
      },
    ],
    ["12", "office", async (page: Page) => expect(await page.getByRole("tablist", { name: "Sheets" }).getByRole("tab").allTextContents()).toEqual(["Janvier", "Février", "Synthèse"])],
  ])("document %s shows as %s", async (id, kind, check) => {
    app = await open(id);
    await expect.poll(() => viewer().getAttribute("data-kind")).toBe(kind);
    await expect.poll(async () => {
      try {
        await check(app.page);
        return true;
      } catch {
        return false;
      }
    }, { timeout: 20_000 }).toBe(true);
    await check(app.page);
    expect(await app.page.evaluate(() => document.title)).not.toBe("svg script ran");
  });

  it("lets a drawn picture's file go and still zooms it", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.locator('[data-testid="doc-card"][data-id="2"]');
    await card.waitFor();
    // The revoked object URLs are noted before the view opens in the same page.
    await page.evaluate(() => {
      const revoke = URL.revokeObjectURL.bind(URL);
      const revoked: string[] = [];
      Object.assign(window, { revoked });
      URL.revokeObjectURL = (url: string) => (revoked.push(url), revoke(url));
    });
    await card.click();
    const image = page.getByTestId("viewer-image");
    const drawn = () => image.evaluate((img: HTMLImageElement) => (img.complete ? img.naturalWidth : 0));
    await expect.poll(drawn, { timeout: 20_000 }).toBe(48);
    await expect.poll(() => image.evaluate((img: HTMLImageElement) => (window as unknown as { revoked: string[] }).revoked.includes(img.src))).toBe(true);
    await page.getByRole("button", { name: "Switch to fit-width" }).click();
    await page.getByRole("button", { name: "Zoom in" }).click();
    expect(await drawn()).toBe(48);
    expect(await image.evaluate((img: HTMLImageElement) => img.getBoundingClientRect().width)).toBeGreaterThan(48);
  });

  it("draws a picture over 64 MiB on a canvas and still fits it to the width and zooms it out", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const grown = await fetch(`${app.sandbox.url}/__sandbox/grow-file`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ company_id: "1", document_id: "2", bytes: 70_000_000 }) });
    expect(grown.status).toBe(200);
    await page.locator('[data-testid="doc-card"][data-id="2"]').click();
    const canvas = page.getByTestId("viewer-picture-canvas");
    await expect.poll(() => canvas.evaluate((c: HTMLCanvasElement) => c.width), { timeout: 30_000 }).toBe(48);
    expect(await page.getByTestId("viewer-image").count()).toBe(0);
    // The canvas's shown width against its pane's.
    const widthInPane = () => canvas.evaluate((c: HTMLCanvasElement) => c.getBoundingClientRect().width / c.parentElement!.clientWidth);
    await page.getByRole("button", { name: "Switch to fit-width" }).click();
    await expect.poll(widthInPane).toBeCloseTo(1, 2);
    await page.getByRole("button", { name: "Zoom out" }).click();
    await expect.poll(widthInPane).toBeCloseTo(0.75, 2);
    expect(await canvas.evaluate((c: HTMLCanvasElement) => c.width)).toBe(48);
  });

  it("shows the invoice's figures once read in full, sends edits as patches, and keeps the title a refused edit typed", async () => {
    app = await open("1");
    const { page } = app;
    await expect.poll(() => page.getByTestId("figure-Ref").textContent(), { timeout: 10_000 }).toBe("FA-2026-0117");
    expect(await page.getByTestId("figure-Amount").textContent()).toBe("119000.00");
    const patches = async () => ((await app.sandbox.log()) as Logged[]).filter((e) => e.method === "PATCH").map((e) => e.body.keys);

    await page.getByRole("button", { name: "Edit title" }).click();
    await page.getByLabel("Title").fill("Facture revue.pdf");
    await page.getByLabel("Title").press("Enter");
    await expect.poll(patches, { timeout: 10_000 }).toEqual([["title"]]);

    await page.getByRole("button", { name: "Make tva main tag" }).click();
    await expect.poll(patches, { timeout: 10_000 }).toEqual([["title"], ["tag_ids"], ["doc_type", "tag_ids"]]);
    await expect.poll(() => page.getByRole("button", { name: "Make invoice main tag" }).count()).toBe(1);

    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "PATCH", path: "/api/v1/companies/1/dms/documents/1", status: 500 } }),
    });
    await page.getByRole("button", { name: "Edit title" }).click();
    await page.getByLabel("Title").fill("Refusée.pdf");
    await page.getByLabel("Title").press("Enter");
    await page.locator(".vesk-toast-title", { hasText: "Injected failure (500)" }).waitFor();
    await page.getByTestId("not-saved").first().waitFor();
    expect(await page.getByRole("heading", { level: 1 }).first().textContent()).toBe("Refusée.pdf");
  });

  it("names people by the members, and keeps a note and a storage place added in the view", async () => {
    app = await open("1");
    const { page } = app;
    const writes = async () => ((await app.sandbox.log()) as Logged[]).filter((e) => e.method !== "GET" && /documents\/1/.test(e.path)).map((e) => `${e.method} ${e.path.replace(/.*documents\/1/, "")} ${e.body.keys ?? ""}`);
    await expect.poll(() => page.getByText("Uploaded by").locator("..").textContent(), { timeout: 10_000 }).toContain("Karim Benali");

    await page.getByRole("button", { name: "Remove Armoire A" }).click();
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await page.getByText("Siège Alger", { exact: true }).click();
    await expect.poll(writes).toEqual(["PATCH  storage_place_id", "PATCH  storage_place_id"]);
    await page.getByRole("tab", { name: /Notes/ }).click();
    await expect.poll(() => page.getByTestId("note").allTextContents()).toEqual([expect.stringContaining("Amina Haddad"), expect.stringContaining("Karim Benali")]);
    await page.getByLabel("Add a note").fill("Classée en armoire A");
    await page.getByRole("button", { name: "Add note" }).click();
    await expect.poll(() => page.getByTestId("note").count()).toBe(3);
    expect(await page.getByLabel("Add a note").inputValue()).toBe("");

    await page.reload();
    await page.getByRole("button", { name: "Remove Siège Alger" }).waitFor({ timeout: 10_000 });
    await page.getByRole("tab", { name: /Notes/ }).click();
    await expect.poll(() => page.getByTestId("note").last().textContent()).toContain("Classée en armoire A");
    expect(await page.getByTestId("note").last().textContent()).toContain("Karim Benali");
    expect(await writes()).toEqual(["PATCH  storage_place_id", "PATCH  storage_place_id", "POST /notes note"]);
  });

  const listReads = async () => ((await app.sandbox.log()) as Logged[]).filter((e) => e.method === "GET" && /\/dms\/documents$/.test(e.path)).length;

  it("opening an unknown id reads the list once and shows no document", async () => {
    app = await open("999");
    await app.page.getByText("This document is not in the library").waitFor();
    await settled(app.page);
    expect(await listReads()).toBe(1);
  });

  it("opening by id with no documents at all reads the empty list once, then the id alone", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    const call = (path: string, init: RequestInit = {}) => fetch(`${app.sandbox.url}${path}`, { ...init, headers: { "Content-Type": "application/json", ...(init.headers ?? {}) } });
    const { token } = (await (await call("/api/auth/login", { method: "POST", body: JSON.stringify(ADMIN) })).json()) as { token: string };
    const ids = Array.from({ length: 16 }, (_, i) => String(i + 1));
    await call("/api/v1/companies/1/dms/documents/bulk", { method: "POST", headers: { Authorization: `Bearer ${token}` }, body: JSON.stringify({ ids, action: "delete" }) });
    await app.page.evaluate(() => {
      history.pushState(null, "", "/dms/main/view/1");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await app.page.getByText("This document is not in the library").waitFor();
    await settled(app.page);
    expect(await listReads()).toBe(1);
    const log = (await app.sandbox.log()) as Logged[];
    expect(log.filter((e) => e.method === "GET" && e.path.endsWith("/documents/1/full"))).toHaveLength(1);
  });
  it.each([
    [403, "Permission denied: dms:download"],
    [404, "Document not found"],
  ])("says a download the server refuses with %i failed, with its reason", async (status, reason) => {
    app = await open("1");
    const { page } = app;
    const details = page.getByRole("region", { name: "Document details" });
    await details.getByRole("button", { name: "Download" }).waitFor({ timeout: 10_000 });
    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "GET", path: "/api/v1/companies/1/dms/documents/1/download", status, error: reason } }),
    });
    await details.getByRole("button", { name: "Download" }).click();
    const told = page.locator(".vesk-toast", { hasText: "The download failed" });
    await told.waitFor({ timeout: 10_000 });
    expect(await told.textContent()).toContain(reason);
    // A refusal is not worked around by reading the file under another address.
    expect(((await app.sandbox.log()) as Logged[]).filter((entry) => entry.path.startsWith("/files/"))).toEqual([]);
  });
  it("says a document another user deleted is gone when it is opened from the library", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Reçu caisse 0042.png" });
    await card.waitFor({ timeout: 10_000 });
    const { token } = (await (await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) })).json()) as { token: string };
    expect((await fetch(`${app.sandbox.url}/api/v1/companies/1/dms/documents/2`, { method: "DELETE", headers: { Authorization: `Bearer ${token}` } })).status).toBe(204);
    await page.evaluate(() => {
      history.pushState(null, "", "/dms/main/view/2");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    const told = page.getByRole("alert").filter({ hasText: "This document is not in the library" });
    await told.waitFor({ timeout: 10_000 });
    expect(await told.textContent()).toContain("It was deleted, or this address names no document.");
    expect(await page.getByText(/raw 404/).count()).toBe(0);
  });
});
