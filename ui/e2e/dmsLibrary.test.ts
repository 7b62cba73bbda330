import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
type Logged = { method: string; path: string; query: Record<string, string[]>; body: { keys?: string[] } };

describe("document library against the sandbox", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  const requests = async (method: string, pattern: RegExp) =>
    ((await app.sandbox.log()) as Logged[]).filter((entry) => entry.method === method && pattern.test(entry.path));
  const cards = () => app.page.getByTestId("doc-card");
  const documentsUrl = () => `${app.sandbox.url}/api/v1/companies/1/dms/documents`;
  const adminToken = async () =>
    ((await (await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) })).json()) as { token: string }).token;
  /** Stores a document as another client of the server would; the answer's status. */
  const upload = async (token: string, title: string, file: Blob, fileName: string) => {
    const form = new FormData();
    form.append("title", title);
    form.append("doc_type", "other");
    form.append("file", file, fileName);
    return (await fetch(documentsUrl(), { method: "POST", headers: { Authorization: `Bearer ${token}` }, body: form })).status;
  };
  /** The library shown with its cards, and what a test needs to change its documents on the server. */
  const openLibrary = async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const card = (title: string) => app.page.getByRole("article", { name: title });
    await card("Reçu caisse 0042.png").waitFor({ timeout: 10_000 });
    return { page: app.page, card, base: documentsUrl(), token: await adminToken() };
  };
  const go = (path: string) =>
    app.page.evaluate((target) => {
      history.pushState(null, "", target);
      dispatchEvent(new PopStateEvent("popstate"));
    }, path);

  it("takes its filters from the address, clears them with the history entry replaced, and answers its keys", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main?q=facture&type=pdf&tag=tva" });
    const { page } = app;
    await expect.poll(() => cards().count(), { timeout: 10_000 }).toBe(1);
    expect(await page.getByLabel("Rechercher").inputValue()).toBe("facture");
    expect(await cards().first().getAttribute("aria-label")).toBe("Facture FA-2026-0117.pdf");
    const depth = await page.evaluate(() => history.length);

    await page.getByRole("button", { name: "Remove filter .PDF" }).click();
    await page.getByRole("button", { name: "Remove filter #tva" }).click();
    await page.getByRole("button", { name: "Clear search" }).click();
    await expect.poll(() => page.evaluate(() => location.search)).toBe("");
    expect(await page.evaluate(() => history.length)).toBe(depth);
    await expect.poll(() => page.getByTestId("library-rows").getAttribute("data-count"), { timeout: 10_000 }).toBe("13");
    const lists = await requests("GET", /\/dms\/documents$/);
    expect(lists[0]!.query).toEqual({ range: ["all"], search: ["facture"], tag_id: ["2"], ext: ["pdf"], limit: ["100"], offset: ["0"] });
    expect(lists.at(-1)!.query).toEqual({ range: ["all"], limit: ["100"], offset: ["0"] });

    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("+");
    await page.getByRole("region", { name: "2026" }).or(page.getByRole("region", { name: "2025" })).first().waitFor();
    await page.keyboard.press("f");
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("Rechercher");
    await page.keyboard.type("f");
    expect(await page.getByLabel("Rechercher").inputValue()).toBe("f");

    await page.getByRole("button", { name: "List view" }).click();
    await expect.poll(() => page.getByTestId("doc-row").count()).toBeGreaterThan(0);
    expect(await cards().count()).toBe(0);
  });

  it("lists a PDF titled without an extension, or with a dotted number, under .PDF, and names no kind after its title", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    const token = await adminToken();
    for (const title of ["Memo", "Rapport v1.2"]) expect(await upload(token, title, new Blob(["%PDF-1.4"], { type: "application/pdf" }), "piece")).toBe(201);
    await go("/dms/main");
    await cards().first().waitFor();
    await page.getByRole("button", { name: "Types" }).click();
    await page.getByRole("menuitemcheckbox", { name: ".PDF" }).click();
    await expect.poll(() => page.evaluate(() => location.search)).toBe("?type=pdf");
    await expect.poll(async () => (await cards().evaluateAll((shown) => shown.map((card) => card.getAttribute("aria-label")))).sort(), { timeout: 10_000 }).toEqual(
      expect.arrayContaining(["Memo", "Rapport v1.2"]),
    );
    const kinds = await page.getByRole("menuitemcheckbox").allTextContents();
    expect(kinds.map((text) => text.trim()).filter((text) => /^\.(2|MEMO|RAPPORT V1\.2)$/.test(text))).toEqual([]);
  });

  it("reaches every document past the first hundred by scrolling, drawing only the cards near the view, and searches on the server", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    const token = await adminToken();
    const uploadPiece = async (n: number) => expect(await upload(token, `Pièce ${n}.txt`, new Blob([`pièce ${n}`], { type: "text/plain" }), `piece-${n}.txt`)).toBe(201);
    for (let n = 0; n < 120; n += 10) await Promise.all(Array.from({ length: 10 }, (_, i) => uploadPiece(n + i + 1)));
    await go("/dms/main");
    await cards().first().waitFor();
    await page.getByRole("button", { name: "Types" }).click();
    await page.getByRole("menuitemcheckbox", { name: ".PDF" }).waitFor();
    await page.locator("body").click({ position: { x: 5, y: 5 } });

    const root = page.locator("#dms-root");
    const scrollTo = async (y: number | "end") => {
      await root.evaluate((box, to) => box.scrollTo(0, to === "end" ? box.scrollHeight : to), y);
      await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    };
    await expect
      .poll(
        async () => {
          await scrollTo("end");
          return page.getByTestId("library-rows").getAttribute("data-count");
        },
        { timeout: 30_000 },
      )
      .toBe("133");
    expect(await cards().count()).toBeLessThan(60);
    // Walking down from the top, the oldest invoice's card is drawn once its row is near the view.
    const invoice = page.getByRole("article", { name: "Facture FA-2026-0117.pdf" });
    const height = await root.evaluate((box) => box.scrollHeight);
    for (let y = 0; y <= height && (await invoice.count()) === 0; y += 400) await scrollTo(y);
    expect(await invoice.count()).toBe(1);
    const lists = await requests("GET", /\/dms\/documents$/);
    expect(lists.map((r) => r.query.offset?.[0])).toEqual(["0", "100"]);

    await page.getByLabel("Rechercher").fill("FA-2026-0117");
    await expect.poll(() => cards().count(), { timeout: 10_000 }).toBe(1);
    expect((await requests("GET", /\/dms\/documents$/)).at(-1)!.query.search).toEqual(["FA-2026-0117"]);
  });

  it("reads each card's picture once, for the cards drawn, and not again on a switch to the list and back", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const raws = async () => (await requests("GET", /\/raw$/)).map((r) => `${r.path.replace(/.*documents\//, "")}?${r.query.size}`);
    await cards().first().waitFor();
    await expect.poll(async () => (await raws()).length, { timeout: 10_000 }).toBeGreaterThan(0);
    const drawn = await cards().count();
    const first = await raws();
    expect(new Set(first).size).toBe(first.length);
    expect(first.length).toBeLessThanOrEqual(drawn);

    await page.getByRole("button", { name: "List view" }).click();
    await expect.poll(() => page.getByTestId("doc-row").count()).toBeGreaterThan(0);
    await page.getByRole("button", { name: "Grid view" }).click();
    await cards().first().waitFor();
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("+");
    await page.getByRole("region", { name: "2026" }).or(page.getByRole("region", { name: "2025" })).first().waitFor();
    expect((await raws()).filter((r) => first.includes(r))).toEqual(first);
    expect(new Set(await raws()).size).toBe((await raws()).length);
  });

  it("shows a failed load with its message and a retry, never as an empty library, and keeps the typed search", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    const failNext = (path: string, status = 500) =>
      fetch(`${app.sandbox.url}/__sandbox/scenario`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ fail_next: { method: "GET", path, status } }),
      });
    await failNext("/api/v1/companies/1/dms/documents");
    await go("/dms/main");
    const alert = page.getByRole("alert").filter({ hasText: "Could not load" });
    await alert.waitFor();
    expect(await alert.textContent()).toContain("Injected failure (500)");
    expect(await page.getByText("Aucun document trouvé").count()).toBe(0);
    await alert.getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => page.getByTestId("library-rows").getAttribute("data-count"), { timeout: 10_000 }).toBe("13");

    await failNext("/api/v1/companies/1/dms/tags");
    await go("/dms/tags");
    const tagsAlert = page.getByRole("alert").filter({ hasText: "Could not load" });
    await tagsAlert.waitFor();
    expect(await page.getByText("No tags").count()).toBe(0);
    expect(await page.getByText("DMS · — tags").count()).toBe(1);
    await tagsAlert.getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => page.getByTestId("tag-row").count(), { timeout: 10_000 }).toBe(3);
    expect(await page.getByText("DMS · 3 tags").count()).toBe(1);

    // A correspondents' list whose read again failed keeps its rows and counts nothing: its
    // figures are unknown, never 0 or the count of the rows kept.
    await failNext("/api/v1/companies/1/dms/clients");
    await go("/dms/correspondents");
    await page.getByRole("alert").filter({ hasText: "Could not refresh" }).waitFor();
    expect(await page.getByTestId("figure-Total").textContent()).toBe("—");
    expect(await page.getByTestId("figure-Cities").textContent()).toBe("—");
    expect(await page.getByText("DMS · — correspondents").count()).toBe(1);

    // The library reads its rows again when shown: the 401 is for the search's read, so that read
    // has to have reached the server first.
    const listReads = async () => (await requests("GET", /\/dms\/documents$/)).length;
    const readsBefore = await listReads();
    await go("/dms/main");
    await page.getByTestId("library-rows").waitFor();
    await expect.poll(listReads).toBeGreaterThan(readsBefore);
    await failNext("/api/v1/companies/1/dms/documents", 401);
    await page.getByLabel("Rechercher").fill("contrat");
    await alert.waitFor();
    await page.getByText("Session expired — sign in again").waitFor();
    expect(await page.getByText("Session expired — sign in again").count()).toBe(1);
    expect(await page.getByLabel("Rechercher").inputValue()).toBe("contrat");
  });

  it.each([
    ["a 500", { status: 500 }],
    ["an answer past the size bound", { effect: "flood" }],
  ])("keeps its cards under \"Could not refresh\" when reading them again fails with %s, its counts unknown, until Retry", async (_name, failure) => {
    const { page, card, base, token } = await openLibrary();
    expect((await fetch(`${base}/2`, { method: "DELETE", headers: { Authorization: `Bearer ${token}` } })).status).toBe(204);
    await fetch(`${app.sandbox.url}/__sandbox/scenario`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ fail_next: { method: "GET", path: "/api/v1/companies/1/dms/documents", ...failure } }),
    });
    await go("/dms/shared");
    await page.getByRole("heading", { name: "Shared with me" }).waitFor();
    await go("/dms/main");
    const stale = page.getByRole("alert").filter({ hasText: "Could not refresh" });
    await stale.waitFor({ timeout: 30_000 });
    // The kept cards, the deleted one too, stand under the failure; no figure counts other rows.
    expect(await card("Reçu caisse 0042.png").count()).toBe(1);
    const counts = await page.getByTestId("group-count").allTextContents();
    expect(counts.length).toBeGreaterThan(0);
    expect(new Set(counts)).toEqual(new Set(["—"]));
    await stale.getByRole("button", { name: "Retry" }).click();
    await expect.poll(() => card("Reçu caisse 0042.png").count(), { timeout: 10_000 }).toBe(0);
    expect(await stale.count()).toBe(0);
    await expect.poll(async () => (await page.getByTestId("group-count").allTextContents()).every((count) => /^\d+$/.test(count))).toBe(true);
  });

  it("archives through the dialog, keeping the card on cancel, and lists it on the archive page by year", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Notes de clôture.txt" });
    await card.getByRole("button", { name: "Archive" }).click();
    const dialog = page.getByRole("alertdialog");
    expect(await dialog.textContent()).toContain('Archive "Notes de clôture.txt"?');
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await card.count()).toBe(1);
    expect(await requests("POST", /archive$/)).toEqual([]);

    await card.getByRole("button", { name: "Archive" }).click();
    await dialog.getByRole("button", { name: "Archive" }).click();
    await expect.poll(() => card.count()).toBe(0);
    expect((await requests("POST", /archive$/)).map((r) => r.path)).toEqual(["/api/v1/companies/1/dms/documents/3/archive"]);
    await page.getByText("Document archived").waitFor();

    await go("/dms/archive");
    await expect.poll(() => page.getByTestId("archive-row").count()).toBe(2);
    const years = await page.locator("section[aria-label] h2").allTextContents();
    expect(years.length).toBeGreaterThan(0);
    expect(await page.getByText("DMS · 2 archived documents").count()).toBe(1);
  });

  it("reads its rows again when shown again, and takes away the card of a document the server no longer has", async () => {
    const { page, card, base, token } = await openLibrary();
    const auth = { Authorization: `Bearer ${token}` };
    // Another user deletes one document and adds another.
    expect((await fetch(`${base}/2`, { method: "DELETE", headers: auth })).status).toBe(204);
    expect(await upload(token, "Pièce nouvelle.txt", new Blob(["pièce"], { type: "text/plain" }), "piece.txt")).toBe(201);
    await go("/dms/tags");
    await page.getByTestId("tag-row").first().waitFor({ timeout: 10_000 });
    await go("/dms/main");
    await card("Pièce nouvelle.txt").waitFor({ timeout: 10_000 });
    await expect.poll(() => card("Reçu caisse 0042.png").count()).toBe(0);
    expect(await page.getByTestId("doc-skeleton").count()).toBe(0);

    expect((await fetch(`${base}/3`, { method: "DELETE", headers: auth })).status).toBe(204);
    await card("Notes de clôture.txt").getByRole("button", { name: "Archive" }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: "Archive" }).click();
    await page.locator(".vesk-toast", { hasText: "This document is no longer in the library; its card was removed." }).waitFor();
    await expect.poll(() => card("Notes de clôture.txt").count()).toBe(0);
  });

  it("deletes after the dangerous confirmation", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Reçu caisse 0042.png" });
    await card.getByRole("button", { name: "Delete" }).click();
    await page.keyboard.press("Enter");
    await expect.poll(() => card.count()).toBe(0);
    expect((await requests("DELETE", /documents\/2$/)).length).toBe(1);
  });

  it("shares with a member and takes the share back, counting from the stored grants", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    const { page } = app;
    const card = page.getByRole("article", { name: "Reçu caisse 0042.png" });
    await card.getByRole("button", { name: "Share" }).click();
    const dialog = page.getByRole("dialog", { name: "Partager" });
    await dialog.getByRole("checkbox", { name: /Amina Haddad/ }).click();
    await dialog.getByRole("button", { name: "Partager" }).click();
    await page.getByText("Shared with 1 user(s) and 0 role(s)").waitFor();
    expect((await requests("POST", /documents\/2\/access$/)).length).toBe(1);
    await expect.poll(() => card.getByTestId("share-count").textContent()).toBe("1");

    await card.getByRole("button", { name: "Share" }).click();
    await dialog.getByRole("checkbox", { name: /Amina Haddad/ }).click();
    await dialog.getByRole("button", { name: "Partager" }).click();
    await page.getByText("Shared with 0 user(s) and 0 role(s)").waitFor();
    expect((await requests("DELETE", /documents\/2\/access\/\d+$/)).length).toBe(1);
    await expect.poll(() => card.getByTestId("share-count").count()).toBe(0);
  });
});
