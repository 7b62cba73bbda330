import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Request } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { writeSheetCamera } from "./support/fakeCamera";
import { partsOf } from "./support/multipart";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 20_000 };
const UPLOAD_PATH = "/api/v1/companies/1/dms/documents";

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
    const uploads: Request[] = [];
    app.page.on("request", (request) => {
      if (request.method() === "POST" && new URL(request.url()).pathname === UPLOAD_PATH) uploads.push(request);
    });
    await toFields(app);

    await app.page.getByRole("tab", { name: /OCR/ }).click();
    await app.page.getByRole("button", { name: "Run OCR" }).click();
    await expect.poll(() => app!.page.getByRole("button", { name: /Run OCR/ }).count(), slow).toBe(0);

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
    expect(JSON.parse(parts.get("custom_fields")!.text)).toMatchObject({ date: today, currency: "DZD" });
    expect(parts.get("thumb_b64")?.text).toMatch(/^data:image\/png;base64,/);
    expect(["preview_sm", "preview_md", "preview_lg", "preview_xl"].map((name) => parts.get(name)?.type)).toEqual(["image/jpeg", "image/jpeg", "image/jpeg", "image/jpeg"]);
    expect(app.blockedRequests).toEqual([]);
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
});
