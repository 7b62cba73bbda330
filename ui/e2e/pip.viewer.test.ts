import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { settled } from "./support/heldRoute";
import { KEYS } from "./support/host/credentialStore";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 15_000 };
const pipDoc = (id: string, title: string, mimeType?: string) => ({ id, clientId: "", clientName: "", title, mimeType, thumb: null });

interface LogEntry {
  method: string;
  path: string;
  query: Record<string, string[]>;
  authorization: boolean;
  status: number;
}

const rawGets = async (app: App) =>
  ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === "GET" && /\/raw$/.test(e.path));

async function openViewer(docs: unknown[]) {
  const app = await startApp({ page: "pici_n_pic.html", signIn: ADMIN });
  const token = app.host.store.get(KEYS.token)!;
  await app.page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow);
  await app.host.push("pip:load", { docs, currentId: docs.length ? (docs[0] as { id: string }).id : "", token, companyId: "1", baseUrl: "https://elsewhere.example/api/v1", clients: [] }, "PIP");
  return { app, token };
}

const reveal = (app: App) => app.page.mouse.move(300, 300).then(() => app.page.mouse.move(310, 305));
const bar = (app: App, name: string) => app.page.getByTestId("pip-bar").getByRole("button", { name });

describe("the viewer window", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("shows each kind, fetching from the built-in server with the session's token, which it never stores", async () => {
    const opened = await openViewer([
      pipDoc("2", "Reçu caisse 0042.png", "image/png"),
      pipDoc("3", "Notes de clôture.txt", "text/plain"),
      pipDoc("6", "Message vocal fournisseur.wav", "audio/wav"),
      pipDoc("999", "Inconnu.png", "image/png"),
    ]);
    app = opened.app;
    const { page } = app;
    const image = page.locator(".pip-image-box img");
    await image.waitFor(slow);
    await expect
      .poll(() => image.evaluate((img: HTMLImageElement) => [img.naturalWidth, img.naturalHeight]), slow)
      .toEqual([48, 32]);
    // The shown picture; the next document, a text file the viewer does not show, is not read.
    await expect
      .poll(async () => (await rawGets(app)).map((e) => [e.path, e.query.size, e.authorization, e.status]), slow)
      .toEqual([["/api/v1/companies/1/dms/documents/2/raw", ["full"], true, 200]]);
    expect(app.host.store.get(KEYS.uiPrefs("__pip__")) ?? "").not.toContain(opened.token);
    expect(JSON.parse(app.host.store.get(KEYS.uiPrefs("__pip__"))!).pip_auth).toMatchObject({ token: "", companyId: "1" });

    await reveal(app);
    await bar(app, "Next").click();
    await page.getByText("preview unavailable").waitFor(slow);
    await bar(app, "Next").click();
    await page.locator("audio[controls]").waitFor(slow);
    // The one fetched ahead is a document the server does not have: it leaves the list, saying so.
    await page.getByTestId("pip-notice").filter({ hasText: "Inconnu.png" }).waitFor(slow);
    await bar(app, "Next").click();
    await image.waitFor(slow);
    expect(await page.locator("iframe, embed, object").count()).toBe(0);
    // One read per file the viewer shows, once: the text file and the document the server does not
    // have are never read, and the picture shown before is not read again.
    const walked = async () => (await rawGets(app)).map((e) => e.path.split("/")[7]);
    await expect.poll(walked, slow).toEqual(["2", "6"]);

    await bar(app, "Type filter").click();
    await page.getByRole("menu").getByText("PDF").click();
    await expect.poll(() => page.getByTestId("pip-title").textContent()).toBe("No results");

    // Closing only hides the window, and says so.
    await page.getByRole("button", { name: "Close" }).click();
    await expect.poll(() => app.host.windows.PIP.visible).toBe(false);
    expect(app.pageErrors.filter((e) => !e.includes("404"))).toEqual([]);
  });

  it("keeps sound, archives and text out of the Image kind", async () => {
    app = (
      await openViewer([
        pipDoc("6", "Message vocal fournisseur.wav", "audio/wav"),
        pipDoc("15", "Pièces justificatives.zip", "application/zip"),
        pipDoc("3", "Notes de clôture.txt", "text/plain"),
        pipDoc("2", "Reçu caisse 0042.png", "image/png"),
      ])
    ).app;
    const { page } = app;
    await page.locator("audio[controls]").waitFor(slow);
    await reveal(app);
    await bar(app, "Type filter").click();
    await page.getByRole("menu").getByText("Image").click();
    await expect.poll(() => page.getByTestId("pip-title").textContent(), slow).toBe("Reçu caisse 0042.png");
    await bar(app, "Next").click();
    expect(await page.getByTestId("pip-title").textContent()).toBe("Reçu caisse 0042.png");
  });

  it("fits a small picture to the frame by scaling it up, and zooms in a step from that fitted scale", async () => {
    app = (await openViewer([pipDoc("2", "Reçu caisse 0042.png", "image/png")])).app;
    const { page } = app;
    await page.setViewportSize({ width: 400, height: 225 });
    const image = page.locator(".pip-image-box img");
    await expect.poll(() => image.evaluate((img: HTMLImageElement) => img.naturalWidth), slow).toBe(48);
    const scales = () =>
      page.evaluate(() => {
        const box = document.querySelector(".pip-image-box")!;
        const drawn = document.querySelector(".pip-image-box img")!.getBoundingClientRect();
        return {
          fit: Math.min(box.clientWidth / 48, box.clientHeight / 32),
          drawn: Math.min(drawn.width / 48, drawn.height / 32),
        };
      });
    const fitted = await scales();
    expect(fitted.fit).toBeGreaterThan(2);
    expect(fitted.drawn).toBeCloseTo(fitted.fit, 1);

    await reveal(app);
    await page.getByRole("button", { name: "Zoom in" }).click();
    await expect.poll(async () => (await scales()).drawn).toBeCloseTo(Math.round((fitted.fit + 0.25) * 100) / 100, 1);
  });

  it("draws PDF pages on canvases and shows a workbook as sheets, never in a frame", async () => {
    const opened = await openViewer([
      pipDoc("8", "Bilan 2024.pdf", "application/pdf"),
      pipDoc("5", "Relevé bancaire mars.csv", "text/csv"),
    ]);
    app = opened.app;
    const { page } = app;
    const canvas = page.getByTestId("pip-pdf-page");
    await canvas.waitFor(slow);
    const darkShare = () =>
      canvas.evaluate((c: HTMLCanvasElement) => {
        if (c.width === 0) return 0;
        const { data } = c.getContext("2d")!.getImageData(0, 0, c.width, c.height);
        let dark = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i + 3] > 0 && data[i] < 100 && data[i + 1] < 100 && data[i + 2] < 100) dark++;
        return dark / (data.length / 4);
      });
    await expect.poll(darkShare, slow).toBeGreaterThan(0.0002);
    expect(await page.locator("iframe, embed, object").count()).toBe(0);

    await reveal(app);
    await bar(app, "Next").click();
    const table = page.locator(".pip-xlsx-page table");
    await table.waitFor(slow);
    // Cell values drawn as text: nothing of the reader's markup (types, raw values, ids) reaches the page.
    expect(await table.evaluate((t) => t.querySelectorAll("[id], [data-t], [data-v]").length + (t.id ? 1 : 0))).toBe(0);
    expect(await page.locator(".pip-xlsx-page td").count()).toBeGreaterThan(4);
    expect(app.pageErrors).toEqual([]);
  });

  it("draws a PDF page to the window's new width, and keeps sheet tabs below the top fade, where a press selects them", async () => {
    app = (await openViewer([pipDoc("8", "Bilan 2024.pdf", "application/pdf"), pipDoc("12", "Suivi trésorerie 2026.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")])).app;
    const { page } = app;
    await page.setViewportSize({ width: 400, height: 225 });
    const canvas = page.getByTestId("pip-pdf-page");
    const drawnWidth = () => canvas.evaluate((c: HTMLCanvasElement) => (c.width === 0 ? 0 : Math.round(c.getBoundingClientRect().width)));
    const frameWidth = () => page.locator(".pip-pdf-pages").evaluate((box) => box.clientWidth - 16);
    await expect.poll(drawnWidth, slow).toBeGreaterThan(0);
    await expect.poll(async () => Math.abs((await drawnWidth()) - (await frameWidth())), slow).toBeLessThanOrEqual(1);
    const narrow = await drawnWidth();
    await page.setViewportSize({ width: 800, height: 450 });
    await expect.poll(async () => (await drawnWidth()) > narrow * 1.8 && Math.abs((await drawnWidth()) - (await frameWidth())) <= 1, slow).toBe(true);

    await page.setViewportSize({ width: 400, height: 225 });
    const revealSmall = () => page.mouse.move(100, 100).then(() => page.mouse.move(110, 105));
    await revealSmall();
    await bar(app, "Next").click();
    const tabs = page.getByRole("tab");
    await expect.poll(() => tabs.count(), slow).toBe(3);
    await revealSmall();
    const shadeBottom = await page.locator(".pip-top-shade").evaluate((shade) => shade.getBoundingClientRect().bottom);
    const second = tabs.nth(1);
    const place = await second.evaluate((tab) => {
      const box = tab.getBoundingClientRect();
      return { top: box.top, hit: document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === tab };
    });
    expect(place.top).toBeGreaterThanOrEqual(shadeBottom);
    expect(place.hit).toBe(true);
    await second.click();
    await expect.poll(() => second.getAttribute("aria-selected")).toBe("true");
  });

  it("shows Word without its script, links that stay on the page, sheet tabs, a presentation's preview and a video", async () => {
    const opened = await openViewer([
      pipDoc("11", "Contrat de prestation.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
      pipDoc("12", "Suivi trésorerie 2026.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
      pipDoc("13", "Présentation résultats.pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"),
      pipDoc("14", "Visite entrepôt.webm", "video/webm"),
    ]);
    app = opened.app;
    const { page } = app;
    const word = page.locator(".pip-doc-page");
    await word.waitFor(slow);
    expect(await word.innerHTML()).not.toMatch(/<script|onclick|javascript:/i);
    const link = word.locator("a").first();
    if ((await link.count()) > 0) {
      const before = page.url();
      await link.click();
      expect(page.url()).toBe(before);
    }
    await reveal(app);
    await bar(app, "Next").click();
    await expect.poll(() => page.getByRole("tab").count(), slow).toBe(3);
    await bar(app, "Next").click();
    await page.locator(".pip-image-box img").waitFor(slow);
    await bar(app, "Next").click();
    await page.locator("video[controls]").waitFor(slow);
    const sizes = (await rawGets(app)).map((e) => [e.path.split("/")[7], e.query.size[0]]);
    expect(sizes).toEqual(expect.arrayContaining([["13", "lg"], ["14", "full"], ["14", "lg"]]));
  });

  it("keeps its window settings, moves and pins the window, and finds them again after a reload", async () => {
    app = await startApp({ page: "pici_n_pic.html", signIn: ADMIN });
    const { page } = app;
    const win = app.host.windows.PIP;
    await page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow);
    await reveal(app);
    await bar(app, "Settings").click();
    const width = page.getByRole("dialog").getByRole("spinbutton").first();
    await width.fill("600");
    await width.press("Enter");
    await expect.poll(() => JSON.parse(app.host.store.get(KEYS.uiPrefs("__pip__")) ?? "{}").settings?.windowWidth).toBe(600);
    await page.getByRole("button", { name: "Apply" }).click();
    await expect.poll(() => win.size).toEqual({ width: 600, height: 270 });
    await page.getByRole("button", { name: /Top right/ }).click();
    await expect.poll(() => win.position).toEqual({ x: 1304, y: 16 });
    await page.getByRole("switch").click();
    await expect.poll(() => win.alwaysOnTop).toBe(false);

    win.size = { width: 400, height: 225 };
    await page.reload();
    await expect.poll(() => win.size, slow).toEqual({ width: 600, height: 270 });
  });

  it("keeps the settings panel and the kind menu inside the smallest windows, scrolling what does not fit", async () => {
    app = await startApp({ page: "pici_n_pic.html", signIn: ADMIN });
    const { page } = app;
    await page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow);
    const inside = (selector: string) =>
      page.locator(selector).evaluate((node) => {
        const box = node.getBoundingClientRect();
        return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
      });
    for (const size of [
      { width: 400, height: 225 },
      { width: 480, height: 270 },
    ]) {
      await page.setViewportSize(size);
      await page.mouse.move(100, 100);
      await page.mouse.move(110, 105);
      await bar(app, "Settings").click();
      const dialog = page.getByRole("dialog", { name: "PiP Settings" });
      await expect.poll(() => inside(".pip-settings")).toBe(true);
      for (const name of ["Free", "Ratio"]) {
        await dialog.getByRole("button", { name }).scrollIntoViewIfNeeded();
        expect(await dialog.getByRole("button", { name }).isVisible()).toBe(true);
      }
      await dialog.getByRole("button", { name: "Close" }).click();
      await bar(app, "Type filter").click();
      await expect.poll(() => inside(".pip-kind-menu")).toBe(true);
      await bar(app, "Type filter").click();
    }
  });

  it("empties itself on a sign-out and fetches nothing after it", async () => {
    const opened = await openViewer([pipDoc("2", "Reçu caisse 0042.png", "image/png"), pipDoc("1", "Facture FA-2026-0117.pdf", "application/pdf")]);
    app = opened.app;
    const { page } = app;
    await page.locator(".pip-image-box img").waitFor(slow);
    // The next document fetched ahead is in the log before the sign-out.
    await expect.poll(async () => (await rawGets(app)).length, slow).toBe(2);
    await app.host.push("splashscreen:refresh");
    await page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow);
    const before = (await rawGets(app)).length;
    await reveal(app);
    await bar(app, "Next").click();
    await settled(page);
    expect(await rawGets(app)).toHaveLength(before);
    expect(await page.locator(".pip-image-box img").count()).toBe(0);
  });
});
