import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Request } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { writeSheetCamera } from "./support/fakeCamera";
import { interceptRequests, partsOf } from "./support/multipart";
import { expireOnNext, followExpiryNotice, signInAgain } from "./support/expiry";
import { pictureTones } from "./support/pictureTones";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 20_000 };
const UPLOAD_PATH = "/api/v1/companies/1/dms/documents";
const UPLOAD_URL = new RegExp(`${UPLOAD_PATH}$`);

describe("scan road", () => {
  let dir: string;
  let camera: string;
  let app: App | undefined;
  beforeAll(async () => {
    dir = await mkdtemp(join(tmpdir(), "vesk-camera-"));
    camera = (await writeSheetCamera(dir)).path;
  });
  afterEach(async () => {
    await app?.close();
    app = undefined;
  });
  afterAll(() => rm(dir, { recursive: true, force: true }));

  async function toFields(current: App) {
    const page = current.page;
    const shutter = page.getByRole("button", { name: "Capture", exact: true });
    await expect.poll(() => shutter.isEnabled(), slow).toBe(true);
    await shutter.click();
    const apply = page.getByRole("button", { name: "APPLY CROP" });
    await expect.poll(() => apply.isEnabled(), slow).toBe(true);
    await apply.click();
    await page.getByRole("button", { name: "CONTINUE" }).click();
    await expect.poll(() => page.getByRole("heading", { name: "Scan Document" }).count(), slow).toBe(1);
  }

  it("captures, straightens, reads and saves one page as a JPEG document", async () => {
    app = await startApp({ signIn: ADMIN, camera, path: "/dms/scan" });
    await interceptRequests(app.page, UPLOAD_URL);
    const uploads: Request[] = [];
    app.page.on("request", (request) => {
      if (request.method() === "POST" && new URL(request.url()).pathname === UPLOAD_PATH) uploads.push(request);
    });
    await toFields(app);

    await app.page.getByRole("tab", { name: /OCR/ }).click();
    await app.page.getByRole("button", { name: "Run OCR" }).click();
    await expect.poll(() => app!.page.getByRole("button", { name: /Run OCR/ }).count(), slow).toBe(0);

    await app.page.getByRole("tab", { name: /Fields/ }).click();
    await app.page.getByLabel("Reference").fill("SC-0007");
    await app.page.getByLabel("Contract Number").fill("CT-SCAN-1");
    const save = app.page.getByRole("button", { name: "Save", exact: true });
    await save.click();
    await expect.poll(() => app!.page.evaluate(() => location.pathname), slow).toBe("/dms/main");
    expect(uploads).toHaveLength(1);
    const parts = partsOf(uploads[0]);
    expect(parts.get("file")).toMatchObject({ filename: expect.stringMatching(/^scan-\d+\.jpg$/), type: "image/jpeg" });
    expect(parts.get("title")?.text).toBe("Scanned document");
    expect(parts.get("doc_type")?.text).toBe("invoice");
    expect(parts.get("client_id")?.text).toBe("1");
    expect(JSON.parse(parts.get("tag_ids")?.text ?? "[]")).toHaveLength(1);
    const today = await app.page.evaluate(() => new Date().toLocaleDateString("sv-SE"));
    // Stored under the fields' keys, as the view and the search read them.
    expect(JSON.parse(parts.get("custom_fields")!.text)).toEqual({ date: today, currency: "DZD", ref: "SC-0007", amount: "", contract_number: "CT-SCAN-1" });
    expect(parts.get("thumb_b64")?.text).toMatch(/^data:image\/png;base64,/);
    expect(["preview_sm", "preview_md", "preview_lg", "preview_xl"].map((name) => parts.get(name)?.type)).toEqual(["image/jpeg", "image/jpeg", "image/jpeg", "image/jpeg"]);
    expect(app.blockedRequests).toEqual([]);
    expect(app.pageErrors).toEqual([]);
  });

  it("takes one picture from the camera's frames on a double click of the shutter", async () => {
    app = await startApp({ signIn: ADMIN, camera, path: "/dms/scan" });
    const page = app.page;
    const shutter = page.getByRole("button", { name: "Capture", exact: true });
    await expect.poll(() => shutter.isEnabled(), slow).toBe(true);
    await shutter.dblclick();
    await page.getByRole("button", { name: "NO CROP" }).click();
    const picture = page.getByAltText("Captured page");
    await picture.waitFor(slow);
    expect((await pictureTones(picture)).lightness).toBeGreaterThan(40);
    expect(await page.getByRole("alert").count()).toBe(0);
    expect(app.pageErrors).toEqual([]);
  });

  it("keeps the fields step, its form and the page after a failed upload; a second press sends nothing", async () => {
    app = await startApp({ signIn: ADMIN, camera, path: "/dms/scan" });
    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "POST", path: UPLOAD_PATH, status: 500 } }),
    });
    let posts = 0;
    app.page.on("request", (request) => {
      if (request.method() === "POST" && new URL(request.url()).pathname === UPLOAD_PATH) posts += 1;
    });
    await toFields(app);
    await app.page.getByLabel("Title").fill("Bon de livraison 117");
    const save = app.page.getByRole("button", { name: "Save", exact: true });
    await save.click();
    await app.page.getByRole("button", { name: "Saving…" }).click({ force: true, timeout: 2000 }).catch(() => undefined);
    await expect.poll(() => app!.page.getByRole("button", { name: "Save", exact: true }).isEnabled(), slow).toBe(true);
    expect(posts).toBe(1);
    expect(await app.page.evaluate(() => location.pathname)).toBe("/dms/scan");
    expect(await app.page.getByLabel("Title").inputValue()).toBe("Bon de livraison 117");
  });

  it("keeps the fields step, its page and form over an expired session, and saves them after signing in again", async () => {
    app = await startApp({ signIn: ADMIN, camera, path: "/dms/scan" });
    const { page } = app;
    await toFields(app);
    const picture = await page.getByAltText("Page to save").getAttribute("src");
    await page.getByLabel("Title").fill("Bon de livraison Soummam");
    await page.getByLabel("Reference").fill("BL-0117");
    await expireOnNext(app, "POST", UPLOAD_PATH);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await followExpiryNotice(app);
    await signInAgain(app, ADMIN, "1");

    await expect.poll(() => page.getByRole("heading", { name: "Scan Document" }).count(), slow).toBe(1);
    expect(await page.getByAltText("Page to save").getAttribute("src")).toBe(picture);
    expect(await page.getByLabel("Title").inputValue()).toBe("Bon de livraison Soummam");
    expect(await page.getByLabel("Reference").inputValue()).toBe("BL-0117");
    await interceptRequests(page, UPLOAD_URL);
    const sent = page.waitForRequest((request) => request.method() === "POST" && new URL(request.url()).pathname === UPLOAD_PATH);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    const parts = partsOf(await sent);
    expect(parts.get("title")?.text).toBe("Bon de livraison Soummam");
    expect(JSON.parse(parts.get("custom_fields")!.text)).toMatchObject({ ref: "BL-0117" });
    await expect.poll(() => page.evaluate(() => location.pathname), slow).toBe("/dms/main");
  });
});

describe("edit view of a landscape capture", () => {
  let dir: string;
  let wide: { path: string; corners: Array<{ x: number; y: number }> };
  let app: App | undefined;
  beforeAll(async () => {
    dir = await mkdtemp(join(tmpdir(), "vesk-camera-"));
    await mkdir(join(dir, "wide"));
    wide = await writeSheetCamera(join(dir, "wide"), 1920, 1080);
  });
  afterEach(async () => {
    await app?.close();
    app = undefined;
  });
  afterAll(() => rm(dir, { recursive: true, force: true }));

  /** The drawn picture's box and each corner handle: where it is drawn and where it stands in the picture. */
  const geometry = (current: App) =>
    current.page.evaluate(() => {
      const picture = document.querySelector<HTMLImageElement>('img[alt="Captured page"]')!;
      const { left, top, width, height } = picture.getBoundingClientRect();
      const handles = [0, 1, 2, 3].map((i) => {
        const dot = document.querySelector<SVGCircleElement>(`[data-testid="corner-${i}"] circle:last-child`)!;
        const drawn = dot.getBoundingClientRect();
        return { x: drawn.left + drawn.width / 2, y: drawn.top + drawn.height / 2, cx: dot.cx.baseVal.value, cy: dot.cy.baseVal.value };
      });
      return { natural: [picture.naturalWidth, picture.naturalHeight], box: { left, top, width, height }, handles };
    });

  it("draws the picture at its own proportions under its handles; a drag leaving the view goes on, selects nothing, and Apply crops what was framed", async () => {
    app = await startApp({ signIn: ADMIN, camera: wide.path, path: "/dms/scan", viewport: { width: 900, height: 600 } });
    const page = app.page;
    const shutter = page.getByRole("button", { name: "Capture", exact: true });
    // The picture is taken at the size the camera plays, known once its first frame is in.
    await expect.poll(() => page.evaluate(() => document.querySelector("video")?.videoWidth), { timeout: 60_000 }).toBe(1920);
    await expect.poll(() => shutter.isEnabled(), slow).toBe(true);
    await shutter.click();
    await page.getByRole("button", { name: "CUSTOM" }).click();
    await page.getByTestId("corner-0").waitFor();

    const before = await geometry(app);
    expect(before.natural).toEqual([1920, 1080]);
    expect(before.box.width / before.box.height).toBeCloseTo(1920 / 1080, 2);
    const onScreen = (p: { x: number; y: number }) => ({ x: before.box.left + (p.x / 1920) * before.box.width, y: before.box.top + (p.y / 1080) * before.box.height });
    for (const handle of before.handles) {
      const drawn = onScreen({ x: handle.cx, y: handle.cy });
      expect(Math.hypot(handle.x - drawn.x, handle.y - drawn.y)).toBeLessThan(1.5);
    }

    // Each corner onto the sheet's corner as drawn, by way of the step bar above the view.
    const view = (await page.getByTestId("edit-view").boundingBox())!;
    for (const [i, corner] of wide.corners.entries()) {
      const handle = (await geometry(app)).handles[i];
      const target = onScreen(corner);
      await page.mouse.move(handle.x, handle.y);
      await page.mouse.down();
      await page.mouse.move(60, view.y - 30, { steps: 4 });
      await page.mouse.move(target.x, target.y, { steps: 4 });
      await page.mouse.up();
    }
    expect(await page.evaluate(() => window.getSelection()?.toString() ?? "")).toBe("");
    const after = await geometry(app);
    after.handles.forEach((handle, i) => {
      expect(Math.abs(handle.cx - wide.corners[i].x)).toBeLessThan(4);
      expect(Math.abs(handle.cy - wide.corners[i].y)).toBeLessThan(4);
    });

    await page.getByRole("button", { name: "APPLY CROP" }).click();
    const result = page.getByAltText("Cropped page");
    await result.waitFor(slow);
    // The table around the sheet is dark; what was framed is the white sheet alone.
    expect((await pictureTones(result)).darkShare).toBeLessThan(0.02);
    expect(app.pageErrors).toEqual([]);
  }, 120_000);

  it("moves a RECT handle along the picture turned with R, and keeps the turn through Apply", async () => {
    app = await startApp({ signIn: ADMIN, camera: wide.path, path: "/dms/scan", viewport: { width: 900, height: 600 } });
    const page = app.page;
    await expect.poll(() => page.evaluate(() => document.querySelector("video")?.videoWidth), { timeout: 60_000 }).toBe(1920);
    const shutter = page.getByRole("button", { name: "Capture", exact: true });
    await expect.poll(() => shutter.isEnabled(), slow).toBe(true);
    await shutter.click();
    await page.getByRole("button", { name: "RECT" }).click();
    const corner = page.getByTestId("rect-br");
    await corner.waitFor();
    const centre = async () => {
      const box = (await corner.boundingBox())!;
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    const view = (await page.getByTestId("edit-view").boundingBox())!;
    await page.keyboard.press("r");
    // Turned a quarter clockwise, the bottom-right corner is drawn left of the view's middle and
    // below it; the pointer goes right and up, into the picture.
    await expect.poll(async () => (await centre()).x < view.x + view.width / 2).toBe(true);
    const from = await centre();
    const to = { x: from.x + 40, y: from.y - 60 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 5 });
    await page.mouse.up();
    const at = await centre();
    expect(Math.hypot(at.x - to.x, at.y - to.y)).toBeLessThan(3);

    await page.getByRole("button", { name: "APPLY CROP" }).click();
    const cropped = page.getByAltText("Cropped page");
    await cropped.waitFor(slow);
    expect(await page.getByText("90°", { exact: true }).count()).toBe(1);
    const size = (img: HTMLImageElement) => img.decode().then(() => [img.naturalWidth, img.naturalHeight]);
    const [width, height] = await cropped.evaluate(size);
    await page.getByRole("button", { name: "CONTINUE" }).click();
    const saved = page.getByAltText("Page to save");
    await saved.waitFor(slow);
    expect(await saved.evaluate(size)).toEqual([height, width]);
    expect(app.pageErrors).toEqual([]);
  }, 120_000);
});
