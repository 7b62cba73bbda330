// What the upload page describes reaches the stored document: custom values under their fields'
// keys (read back in the document view, by REST and by the library's search) and the page's notes;
// the chosen file and the form outlive an expired session.
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { paddedTextPdf } from "./support/captureFixtures";
import { expireOnNext, followExpiryNotice, signInAgain as signInAs, storedAnywhere } from "./support/expiry";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 20_000 };
const DMS = "/api/v1/companies/1/dms";

interface StoredDocument {
  id: string;
  title: string;
  custom_fields: Record<string, unknown>;
  notes: { note: string }[];
}

let app: App;
afterEach(async () => {
  await app?.close();
});

async function sandboxGet<T>(path: string): Promise<T> {
  const login = await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) });
  const { token } = (await login.json()) as { token: string };
  const answer = await fetch(`${app.sandbox.url}${path}`, { headers: { Authorization: `Bearer ${token}` } });
  expect(answer.status).toBe(200);
  return (await answer.json()) as T;
}

const storedNamed = async (title: string) => {
  const rows = await sandboxGet<{ id: string; title: string }[]>(`${DMS}/documents`);
  const row = rows.find((entry) => entry.title === title);
  return row ? sandboxGet<StoredDocument>(`${DMS}/documents/${row.id}/full`) : null;
};

/** Chooses a small text file on the upload page and waits for its form. */
async function chooseFile(title: string): Promise<void> {
  const { page } = app;
  await page.getByLabel("Choose a file").setInputFiles({ name: `${title}.txt`, mimeType: "text/plain", buffer: Buffer.from("Facture de loyer décembre") });
  await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
  await page.getByRole("tab", { name: /Fields/ }).click();
  await page.getByLabel("Reference").waitFor(soon);
}

async function addNote(text: string): Promise<void> {
  const { page } = app;
  await page.getByRole("tab", { name: /Notes/ }).click();
  await page.getByLabel("Add a note").fill(text);
  await page.getByRole("button", { name: "Add note" }).click();
}

describe("upload page's description", () => {
  it("stores custom values under their keys, shown in the view and found by the library's search", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile("Loyer décembre");
    await page.getByLabel("Reference").fill("REF-LIB-02");
    await page.getByLabel("Amount").fill("1037.50");
    await page.getByLabel("Contract Number").fill("CT-2026-11");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");

    const stored = await storedNamed("Loyer décembre");
    expect(stored?.custom_fields).toMatchObject({ ref: "REF-LIB-02", amount: "1037.50", contract_number: "CT-2026-11", currency: "DZD" });
    expect(Object.keys(stored!.custom_fields)).not.toContain("Reference");
    const found = await sandboxGet<{ title: string }[]>(`${DMS}/documents?search=REF-LIB-02`);
    expect(found.map((row) => row.title)).toEqual(["Loyer décembre"]);

    await page.getByLabel("Rechercher").fill("REF-LIB-02");
    const card = page.getByTestId("doc-card");
    await expect.poll(() => card.evaluateAll((cards) => cards.map((c) => c.getAttribute("aria-label"))), soon).toEqual(["Loyer décembre"]);
    await card.click();
    await expect.poll(() => page.getByTestId("figure-Ref").textContent(), soon).toBe("REF-LIB-02");
    expect(await page.getByTestId("figure-Amount").textContent()).toBe("1037.50");
    expect(await page.getByLabel("Contract Number").inputValue()).toBe("CT-2026-11");
  });

  it("offers a tag the upload created in the library's tag filter at once", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile("Quittance janvier");
    const tagInput = page.locator(".dms-tag-input input");
    await tagInput.fill("quittance-2026");
    await tagInput.press("Enter");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    await page.getByRole("button", { name: "Tags", exact: true }).click();
    await expect.poll(() => page.getByText("#quittance-2026", { exact: true }).count(), soon).toBe(1);
  });

  it("shows the values of a document stored under its fields' labels in their fields", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/settings" });
    const { page } = app;
    const login = await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(ADMIN) });
    const { token } = (await login.json()) as { token: string };
    const patched = await fetch(`${app.sandbox.url}${DMS}/documents/3`, {
      method: "PATCH",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ custom_fields: { ref: "", amount: "", Reference: "REF-LIB-02", Amount: "1037.50", "Contract Number": "CT-OLD-7" } }),
    });
    expect(patched.status).toBe(200);
    await page.evaluate(() => {
      history.pushState(null, "", "/dms/main/view/3");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await expect.poll(() => page.getByTestId("figure-Ref").textContent(), soon).toBe("REF-LIB-02");
    expect(await page.getByTestId("figure-Amount").textContent()).toBe("1037.50");
    await expect.poll(() => page.getByLabel("Contract Number").inputValue(), soon).toBe("CT-OLD-7");
  });

  it.each([
    ["1 234,56", "1234.56"],
    ["1,234.56", "1234.56"],
  ])("stores the Amount typed %j as %j", async (typed, amount) => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile(`Montant ${typed}`);
    await page.getByLabel("Amount").fill(typed);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect((await storedNamed(`Montant ${typed}`))?.custom_fields.amount).toBe(amount);
  });

  it("refuses an Amount it cannot read on the field, and does not save", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile("Montant illisible");
    await page.getByLabel("Amount").fill("12,345");
    await page.getByLabel("Reference").click();
    await page.getByRole("alert").filter({ hasText: "Not an amount" }).waitFor(soon);
    expect(await page.getByRole("button", { name: "Save", exact: true }).isDisabled()).toBe(true);
    await page.getByLabel("Amount").fill("12,34");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect((await storedNamed("Montant illisible"))?.custom_fields.amount).toBe("12.34");
  });

  it("posts the page's notes to the new document, and names the ones the server refused", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile("Quittance novembre");
    await addNote("Vérifier le montant");
    await addNote("Relancer le bailleur");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    await expect.poll(async () => (await storedNamed("Quittance novembre"))?.notes.map((note) => note.note), soon).toEqual(["Vérifier le montant", "Relancer le bailleur"]);

    await page.evaluate(() => {
      history.pushState(null, "", "/dms/upload");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    let notesPosted = 0;
    await page.route(/\/documents\/\d+\/notes$/, (route) => {
      notesPosted += 1;
      if (notesPosted === 2) return route.fulfill({ status: 500, contentType: "application/json", body: JSON.stringify({ error: "Notes are closed" }) });
      return route.fallback();
    });
    await chooseFile("Quittance décembre");
    await addNote("Premier rappel");
    await addNote("Second rappel");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    const toast = page.locator(".vesk-toast", { hasText: "these notes were not kept (Notes are closed)" });
    await toast.waitFor(soon);
    expect(await toast.textContent()).toContain("“Second rappel”");
    expect(await toast.textContent()).not.toContain("Premier rappel");
    await expect.poll(async () => (await storedNamed("Quittance décembre"))?.notes.map((note) => note.note), soon).toEqual(["Premier rappel"]);
  });
});

/** The save meets an expired session; the window's notice leads to the login window. */
async function saveIntoExpiry(): Promise<void> {
  await expireOnNext(app, "POST", `${DMS}/documents`);
  await app.page.getByRole("button", { name: "Save", exact: true }).click();
  await followExpiryNotice(app);
}

const signInAgain = (companyId: string) => signInAs(app, ADMIN, companyId);

describe("upload page across an expired session", () => {
  const TEN_MB = 10 * 1024 * 1024;

  it("is back with its chosen file, fields and notes after signing in again to the same company, and saves them", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await page.getByLabel("Choose a file").setInputFiles({ name: "releve-annuel.pdf", mimeType: "application/pdf", buffer: paddedTextPdf("Releve annuel 2026", TEN_MB) });
    await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
    await page.getByRole("tab", { name: /Fields/ }).click();
    await page.getByLabel("Title").fill("Relevé annuel Tikjda");
    await page.getByLabel("Reference").fill("RA-2026");
    await addNote("À classer en armoire B");
    await saveIntoExpiry();
    await signInAgain("1");

    await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
    expect(await page.getByText(/PDF · 10\.00 MB/).count()).toBe(1);
    await page.getByRole("tab", { name: /Fields/ }).click();
    expect(await page.getByLabel("Title").inputValue()).toBe("Relevé annuel Tikjda");
    expect(await page.getByLabel("Reference").inputValue()).toBe("RA-2026");
    await page.getByRole("tab", { name: /Notes/ }).click();
    await page.getByText("À classer en armoire B").waitFor(soon);
    // Held in memory only.
    expect(await storedAnywhere(app)).not.toContain("Tikjda");

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    const stored = await storedNamed("Relevé annuel Tikjda");
    expect(stored?.custom_fields).toMatchObject({ ref: "RA-2026" });
    expect(stored?.notes.map((note) => note.note)).toEqual(["À classer en armoire B"]);
    const full = await sandboxGet<{ size_bytes: number }>(`${DMS}/documents/${stored!.id}/full`);
    expect(full.size_bytes).toBeGreaterThan(TEN_MB - 2048);
  });

  it("is dropped when the new session is another company's", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await chooseFile("Pièce Soummam");
    await saveIntoExpiry();
    await signInAgain("2");
    await page.getByRole("heading", { name: /^Good (morning|afternoon|evening)/ }).waitFor(soon);
    await page.evaluate(() => {
      history.pushState(null, "", "/dms/upload");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await page.getByRole("button", { name: "Browse files" }).waitFor(soon);
    expect(await page.getByRole("heading", { name: "Upload Document" }).count()).toBe(0);
  });
});
