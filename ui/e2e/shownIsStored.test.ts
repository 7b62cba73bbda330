// Shown is stored on the describing screens: the company's own correspondents or none with the
// reason (never a sample one pre-selected and dropped on saving), and likewise in the library's
// filter and cards and the image entry's filter; the company's own members in the viewer's
// shared-with avatars, the upload page's Access tab and the access page's role cards; a failed
// members or roles read told with Retry in the share pop-up, the upload page and on the access
// page, never as sample rows; required custom fields asked for before Save on the upload page, the
// scan wizard and the document view, and a scan whose save fails on an unexpected error kept with
// its description.
import type { Page, Request } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startApp, type App } from "./support/app";
import { writeSheetCamera } from "./support/fakeCamera";
import { interceptRequests, partsOf } from "./support/multipart";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 20_000 };
const DMS = "/api/v1/companies/1/dms";
const UPLOAD_PATH = `${DMS}/documents`;

let app: App | undefined;
afterEach(async () => {
  await app?.close();
  app = undefined;
});

async function asAdmin(method: string, path: string, body?: unknown): Promise<unknown> {
  const login = await fetch(`${app!.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) });
  const { token } = (await login.json()) as { token: string };
  const answer = await fetch(`${app!.sandbox.url}${path}`, { method, headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
  expect(answer.status).toBeLessThan(300);
  return answer.json();
}

async function failNext(rule: Record<string, unknown>): Promise<void> {
  const answer = await fetch(`${app!.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: rule }) });
  expect(answer.status).toBeLessThan(300);
}

const addRequiredField = () => asAdmin("POST", `${DMS}/custom-fields`, { key: "service", label: "Service", field_type: "text", required: true });

/** The upload page, opened afresh (its lists read again), with a small text file chosen. */
async function uploadPageWithFile(title: string): Promise<Page> {
  const { page } = app!;
  await interceptRequests(page, new RegExp(`${UPLOAD_PATH}$`));
  await page.goto(`${app!.appUrl}/dms/upload`);
  await page.getByLabel("Choose a file").setInputFiles({ name: `${title}.txt`, mimeType: "text/plain", buffer: Buffer.from("Bon de commande") });
  await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
  await page.getByRole("tab", { name: /Fields/ }).click();
  return page;
}

function postsTo(page: Page, path: string, method = "POST"): Request[] {
  const sent: Request[] = [];
  page.on("request", (request) => {
    if (request.method() === method && new URL(request.url()).pathname.startsWith(path)) sent.push(request);
  });
  return sent;
}

const summaryClient = (page: Page) => page.getByText("Client", { exact: true }).locator("xpath=following-sibling::div").textContent();

describe("the upload page's correspondent", () => {
  it.each([
    { case: "a company with none", rule: { status: 200, body: [] }, note: "This company has no correspondents yet" },
    { case: "a list that failed", rule: { status: 500 }, note: "could not be loaded" },
  ])("offers no sample one for $case, says why, and stores the document without one", async ({ rule, note }) => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await failNext({ method: "GET", path: `${DMS}/clients`, ...rule });
    const page = await uploadPageWithFile("Commande sans correspondant");
    const uploads = postsTo(page, UPLOAD_PATH);
    const menu = page.getByLabel("Correspondent");
    await expect.poll(() => page.getByRole("note").filter({ hasText: note }).count(), soon).toBe(1);
    expect(await menu.locator("option").allTextContents()).toEqual(["—"]);
    expect(await summaryClient(page)).toBe("—");
    expect(await page.getByText(/Hauts Plateaux/).count()).toBe(0);

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect(uploads).toHaveLength(1);
    const parts = partsOf(uploads[0]!);
    expect(parts.get("title")?.text).toBe("Commande sans correspondant");
    expect(parts.has("client_id")).toBe(false);
  });

  it("pre-selects the company's own first correspondent and stores it", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    const own = (await asAdmin("GET", `${DMS}/clients`)) as { id: number | string; name: string }[];
    const page = await uploadPageWithFile("Commande avec correspondant");
    const uploads = postsTo(page, UPLOAD_PATH);
    await expect.poll(() => summaryClient(page), soon).toBe(own[0]!.name);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect(partsOf(uploads[0]!).get("client_id")?.text).toBe(String(own[0]!.id));
  });
});

const SAMPLE_CORRESPONDENTS = /Hauts Plateaux|Casbah|Rhumel|Oranie|Seybouse/;
const SAMPLE_MEMBERS = /Amina B\.|Karim M\.|Leila H\.|Yacine T\.|Nadia S\.|Comptabilité|Direction|Juridique/;

describe("the library's correspondents", () => {
  it.each([
    { case: "the company's own", rule: null, menu: ["Tous les clients", "Énergie Centre Distribution", "Sétif Emballages SARL", "Cabinet Comptable Bensalem"], note: null, card: "Sétif Emballages SARL" },
    { case: "a company with none", rule: { status: 200, body: [] }, menu: ["Tous les clients"], note: "This company has no correspondents yet", card: null },
    { case: "a list that failed", rule: { status: 500 }, menu: ["Tous les clients"], note: "could not be loaded (", card: null },
  ])("the filter and a card show $case, never a sample one", async ({ rule, menu, note, card }) => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    if (rule) await failNext({ method: "GET", path: `${DMS}/clients`, ...rule });
    const { page } = app;
    await page.goto(`${app.appUrl}/dms/main`);
    const invoice = page.locator('[data-testid="doc-card"][data-id="1"]');
    await invoice.waitFor(soon);
    await page.getByRole("button", { name: "Tous les clients" }).click();
    const shown = page.getByRole("menu");
    if (note) await shown.getByRole("note").filter({ hasText: note }).waitFor(soon);
    await expect.poll(() => shown.getByRole("menuitemradio").allTextContents(), soon).toEqual(menu);
    if (card) await expect.poll(() => invoice.textContent(), soon).toContain(card);
    else expect(await invoice.textContent()).not.toContain("Sétif Emballages");
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_CORRESPONDENTS);
  });
});

const failedReads = async (path: string) => ((await app!.sandbox.log()) as { method: string; path: string; status: number }[]).filter((e) => e.method === "GET" && e.path === path && e.status === 500).length;

describe("the image entry's correspondent filter", () => {
  it.each([
    { case: "a company with none", rule: { status: 200, body: [] }, note: "This company has no correspondents yet" },
    { case: "a list that failed", rule: { status: 500 }, note: "could not be loaded (" },
  ])("offers no sample one for $case and says why", async ({ rule, note }) => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await failNext({ method: "GET", path: `${DMS}/clients`, ...rule });
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/entries`);
    await page.getByRole("button", { name: "Image Entry" }).click(soon);
    await page.locator(".ie-tile-doc").first().waitFor(soon);
    await page.getByRole("button", { name: "All clients" }).click();
    const menu = page.getByRole("menu");
    await menu.getByRole("note").filter({ hasText: note }).waitFor(soon);
    expect(await menu.getByRole("menuitemradio").allTextContents()).toEqual(["All clients"]);
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_CORRESPONDENTS);
  });
});

describe("the share pop-up's members and roles", () => {
  it.each([
    { list: "members", path: "/api/v1/companies/1/members", tab: /Utilisateurs/, own: /Amina Haddad/ },
    { list: "roles", path: "/api/v1/companies/1/roles", tab: /Rôles/, own: /^accountant/ },
  ])("a failed $list read is told with Retry, never shown as sample rows", async ({ path, tab, own }) => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await failNext({ method: "GET", path, status: 500 });
    const { page } = app;
    await page.goto(`${app.appUrl}/dms/main/view/1`);
    await expect.poll(() => page.getByTestId("figure-Ref").textContent(), soon).toBe("FA-2026-0117");
    // The pop-up reads a failed list again as it opens: that read fails too.
    await expect.poll(() => failedReads(path), soon).toBe(1);
    await failNext({ method: "GET", path, status: 500 });
    await page.getByRole("button", { name: "Share" }).click();
    const dialog = page.getByRole("dialog", { name: "Partager" });
    await dialog.getByRole("tab", { name: tab }).click();
    const failed = dialog.getByRole("alert").filter({ hasText: "Could not load" });
    await failed.waitFor(soon);
    expect(await dialog.getByRole("checkbox").count()).toBe(0);
    expect(await dialog.textContent()).not.toMatch(SAMPLE_MEMBERS);

    await failed.getByRole("button", { name: "Retry" }).click();
    await dialog.getByRole("checkbox", { name: own }).first().waitFor(soon);
    expect(await failed.count()).toBe(0);
    expect(await dialog.textContent()).not.toMatch(SAMPLE_MEMBERS);
  });
});

describe("the access page's members and roles", () => {
  it.each([
    { list: "members", path: "/api/v1/companies/1/members", tab: "Utilisateurs", card: "user-card" },
    { list: "roles", path: "/api/v1/companies/1/roles", tab: "Rôles", card: "role-card" },
  ])("a failed $list read is told with Retry in place of sample cards", async ({ path, tab, card }) => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await failNext({ method: "GET", path, status: 500 });
    const { page } = app;
    await page.goto(`${app.appUrl}/dms/roles`);
    await page.getByRole("tab", { name: tab }).click();
    const failed = page.getByRole("alert").filter({ hasText: "Could not load" });
    await failed.waitFor(soon);
    expect(await page.getByTestId(card).count()).toBe(0);
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_MEMBERS);

    await failed.getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => page.getByTestId(card).count(), soon).toBeGreaterThan(0);
    expect(await failed.count()).toBe(0);
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_MEMBERS);
  });
});

describe("the people a document is shared with", () => {
  it("are named by the company's own members in the viewer's header", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await asAdmin("POST", `${DMS}/documents/1/access`, { user_id: "2", permission: "read" });
    const { page } = app;
    await page.goto(`${app.appUrl}/dms/main/view/1`);
    const shared = page.getByTestId("shared-with");
    await shared.locator('[title="Amina Haddad"]').waitFor(soon);
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_MEMBERS);
  });
});

const MEMBERS = "/api/v1/companies/1/members";

describe("the upload page's Access tab", () => {
  const accessSwitches = (page: Page) => page.getByRole("switch", { name: /^Access for / });

  it("lists the company's own members, the signed-in one with access", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    const own = (await asAdmin("GET", MEMBERS)) as { username: string }[];
    const page = await uploadPageWithFile("Contrat accès");
    await page.getByRole("tab", { name: /Access/ }).click();
    await expect.poll(() => accessSwitches(page).count(), soon).toBe(own.length);
    expect(await accessSwitches(page).evaluateAll((inputs) => inputs.map((input) => input.getAttribute("aria-label")))).toEqual(own.map((m) => `Access for ${m.username}`));
    const you = page.getByRole("switch", { name: "Access for Karim Benali" });
    expect(await you.isChecked()).toBe(true);
    expect(await you.isDisabled()).toBe(true);
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_MEMBERS);
  });

  it("tells a failed members read with Retry, never as sample members", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await failNext({ method: "GET", path: MEMBERS, status: 500 });
    const page = await uploadPageWithFile("Contrat sans membres");
    await page.getByRole("tab", { name: /Access/ }).click();
    const failed = page.getByRole("alert").filter({ hasText: "Could not load" });
    await failed.waitFor(soon);
    expect(await accessSwitches(page).count()).toBe(0);
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_MEMBERS);

    await failed.getByRole("button", { name: "Retry" }).click();
    await page.getByRole("switch", { name: "Access for Amina Haddad" }).waitFor(soon);
    expect(await failed.count()).toBe(0);
  });
});

describe("the access page's role cards", () => {
  it("count and show the members the company's list gives each role, no sample ones", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    const own = (await asAdmin("GET", MEMBERS)) as { username: string; role_name: string }[];
    const accountants = own.filter((m) => m.role_name === "accountant");
    const { page } = app;
    await page.goto(`${app.appUrl}/dms/roles`);
    await page.getByRole("tab", { name: "Rôles" }).click();
    const card = page.getByTestId("role-card").filter({ hasText: /^accountant/ });
    await card.getByText(`${accountants.length} membres`).waitFor(soon);
    expect(await card.locator("span[title]").evaluateAll((discs) => discs.map((disc) => disc.getAttribute("title")))).toEqual(accountants.map((m) => m.username));
    expect(await page.locator("body").textContent()).not.toMatch(SAMPLE_MEMBERS);
  });
});

describe("a required custom field", () => {
  it("is asked for on the upload page before Save, and stored once typed", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await addRequiredField();
    const page = await uploadPageWithFile("Commande du service");
    const uploads = postsTo(page, UPLOAD_PATH);
    const save = page.getByRole("button", { name: "Save", exact: true });
    await page.getByText("Fill in the required fields before saving: Service").waitFor(soon);
    expect(await save.isDisabled()).toBe(true);
    await save.click({ force: true });
    await page.getByLabel("Service", { exact: true }).fill("Achats");
    await expect.poll(() => save.isEnabled(), soon).toBe(true);
    await save.click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect(uploads).toHaveLength(1);
    expect(JSON.parse(partsOf(uploads[0]!).get("custom_fields")!.text)).toMatchObject({ service: "Achats" });
  });

  it("is asked for in the document view and never stored blank", async () => {
    app = await startApp({ signIn: ADMIN, path: "/" });
    await addRequiredField();
    const { page } = app;
    await page.goto(`${app.appUrl}/dms/main/view/1`);
    const field = page.getByLabel("Service", { exact: true });
    await field.waitFor(soon);
    await expect.poll(() => page.getByText("This field is required: fill it in.").count(), soon).toBe(1);
    const patches = postsTo(page, `${DMS}/documents/1`, "PATCH");
    await field.fill("Achats");
    await field.press("Tab");
    await expect.poll(() => patches.length, soon).toBe(1);
    await expect.poll(() => page.getByText("This field is required: fill it in.").count(), soon).toBe(0);

    await field.fill("  ");
    await field.press("Tab");
    await page.getByText("This field is required: fill it in.").waitFor(soon);
    expect(patches).toHaveLength(1);
    const stored = (await asAdmin("GET", `${DMS}/documents/1/full`)) as { custom_fields: Record<string, unknown> };
    expect(stored.custom_fields.service).toBe("Achats");
  });
});

describe("the scan wizard's fields step", () => {
  let dir: string;
  let camera: string;
  beforeAll(async () => {
    dir = await mkdtemp(join(tmpdir(), "vesk-camera-"));
    camera = (await writeSheetCamera(dir)).path;
  });
  afterAll(() => rm(dir, { recursive: true, force: true }));

  async function toFields(current: App): Promise<Page> {
    const { page } = current;
    const shutter = page.getByRole("button", { name: "Capture", exact: true });
    await expect.poll(() => shutter.isEnabled(), soon).toBe(true);
    await shutter.click();
    const apply = page.getByRole("button", { name: "APPLY CROP" });
    await expect.poll(() => apply.isEnabled(), soon).toBe(true);
    await apply.click();
    await page.getByRole("button", { name: "CONTINUE" }).click();
    await page.getByRole("heading", { name: "Scan Document" }).waitFor(soon);
    return page;
  }

  it("asks for a required field before Save, gives the JPEG's own size, keeps the description when the save fails unexpectedly, and asks for a type once the main tag is removed", async () => {
    app = await startApp({ signIn: ADMIN, camera, path: "/" });
    await addRequiredField();
    await interceptRequests(app.page, new RegExp(`${UPLOAD_PATH}$`));
    await app.page.goto(`${app.appUrl}/dms/scan`);
    const page = await toFields(app);
    const uploads = postsTo(page, UPLOAD_PATH);
    const save = page.getByRole("button", { name: "Save", exact: true });
    await page.getByText("Fill in the required fields before saving: Service").waitFor(soon);
    expect(await save.isDisabled()).toBe(true);

    const picture = (await page.getByAltText("Page to save").getAttribute("src"))!;
    const bytes = Buffer.from(picture.slice(picture.indexOf(",") + 1), "base64").length;
    const shown = await page.getByText(/^JPEG · .* · /).textContent();
    const expected = bytes < 1_048_576 ? `${(bytes / 1024).toFixed(1)} KB` : `${(bytes / 1_048_576).toFixed(2)} MB`;
    expect(shown).toContain(`JPEG · ${expected} · `);

    await page.getByLabel("Title").fill("Bon de livraison 118");
    await page.getByLabel("Service", { exact: true }).fill("Magasin");
    // The page's picture cannot be turned into a file: an error no upload rule expects.
    await page.evaluate(() => {
      const fetchOf = window.fetch.bind(window);
      (window as unknown as { fetchOf: typeof fetch }).fetchOf = fetchOf;
      window.fetch = (input, init) => (String(input instanceof Request ? input.url : input).startsWith("data:") ? Promise.reject(new TypeError("the page could not be read")) : fetchOf(input, init));
    });
    await save.click();
    await page.getByRole("alert").filter({ hasText: "The scan was not saved: the page could not be read." }).waitFor(soon);
    expect(await page.evaluate(() => location.pathname)).toBe("/dms/scan");
    expect(await page.getByLabel("Title").inputValue()).toBe("Bon de livraison 118");
    expect(await page.getByLabel("Service", { exact: true }).inputValue()).toBe("Magasin");
    expect(uploads).toHaveLength(0);

    // The main tag removed, the document has no type: it is asked for, none is made up for it.
    await page.getByRole("button", { name: "Remove main tag" }).click();
    await page.getByText("Fill in the required fields before saving: Main tag").waitFor(soon);
    expect(await save.isDisabled()).toBe(true);
    await page.getByRole("button", { name: "Make scan main tag" }).click();
    await page.evaluate(() => (window.fetch = (window as unknown as { fetchOf: typeof fetch }).fetchOf));
    await save.click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect(uploads).toHaveLength(1);
    const parts = partsOf(uploads[0]!);
    expect(parts.get("title")?.text).toBe("Bon de livraison 118");
    expect(parts.get("doc_type")?.text).toBe("scan");
  });
});
