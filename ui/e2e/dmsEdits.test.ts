// The document view's edits against the sandbox: a refused update keeps what was typed, marked not
// saved, for Save to send again; an update writes only what this window changed on a fresh read,
// saying first that another user changed the document; amounts are read the ways they are typed.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { ANSWER_TOLD, answerNext, type Answer } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const OTHER = { email: "comptable@vesk.dz", password: "Compta2024!" };
const soon = { timeout: 15_000 };
const DMS = "/api/v1/companies/1/dms";
const DOC = `${DMS}/documents/1`;

interface Stored {
  title: string;
  custom_fields: Record<string, unknown>;
  tags: { name: string }[];
}

let app: App;
afterEach(async () => {
  await app?.close();
});

async function asUser(user: typeof ADMIN, method: string, path: string, body?: unknown): Promise<unknown> {
  const login = await fetch(`${app.sandbox.url}/api/auth/login`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(user) });
  const { token } = (await login.json()) as { token: string };
  const answer = await fetch(`${app.sandbox.url}${path}`, { method, headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
  expect(answer.status).toBeLessThan(300);
  return answer.status === 204 ? null : answer.json();
}

const stored = async () => (await asUser(ADMIN, "GET", `${DOC}/full`)) as Stored;
const storedTags = async () => (await stored()).tags.map((tag) => tag.name).sort();

/** Opens the seeded invoice (ref FA-2026-0117, amount 119000.00, tags tva and fournisseur) read in full. */
async function openInvoice(): Promise<Page> {
  app = await startApp({ signIn: ADMIN, path: "/dms/main/view/1" });
  const { page } = app;
  await expect.poll(() => page.getByLabel("Reference").inputValue(), soon).toBe("FA-2026-0117");
  return page;
}

async function typeInto(page: Page, label: string, text: string): Promise<void> {
  await page.getByLabel(label, { exact: true }).fill(text);
  await page.getByLabel(label, { exact: true }).press("Tab");
}

interface Edit {
  name: string;
  make: (page: Page) => Promise<void>;
  shown: (page: Page) => Promise<unknown>;
  expected: unknown;
  kept: () => Promise<unknown>;
}

const EDITS: Edit[] = [
  {
    name: "the Reference",
    make: (page) => typeInto(page, "Reference", "REF-WR-77"),
    shown: (page) => page.getByLabel("Reference").inputValue(),
    expected: "REF-WR-77",
    kept: async () => (await stored()).custom_fields.ref,
  },
  {
    name: "the title",
    make: async (page) => {
      await page.getByRole("button", { name: "Edit title" }).click();
      await page.getByLabel("Title").fill("Facture revue.pdf");
      await page.getByLabel("Title").press("Enter");
    },
    shown: (page) => page.getByRole("heading", { level: 1 }).first().textContent(),
    expected: "Facture revue.pdf",
    kept: async () => (await stored()).title,
  },
  {
    name: "a tag removed",
    make: (page) => page.getByRole("button", { name: "Remove tag fournisseur" }).click(),
    shown: (page) => page.getByRole("button", { name: "Remove tag fournisseur" }).count(),
    expected: 0,
    kept: async () => (await storedTags()).includes("fournisseur"),
  },
];
const KEPT: Record<string, unknown> = { "the Reference": "REF-WR-77", "the title": "Facture revue.pdf", "a tag removed": false };
const CASES = EDITS.flatMap((edit) => (["refused", "lost answer"] as Answer[]).map((answer) => [edit.name, answer, edit] as const));

describe("an update that did not end stored", () => {
  it.each(CASES)("%s, %s: told, kept on screen marked not saved, and stored by Save", async (_name, answer, edit) => {
    const page = await openInvoice();
    await answerNext(app.sandbox.url, "PATCH", DOC, answer);
    await edit.make(page);
    await page.locator(".vesk-toast", { hasText: ANSWER_TOLD[answer] }).waitFor(soon);
    await page.getByTestId("not-saved").first().waitFor(soon);
    expect(await edit.shown(page)).toBe(edit.expected);

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(edit.kept, soon).toBe(KEPT[edit.name]);
    await expect.poll(() => page.getByTestId("not-saved").count(), soon).toBe(0);
    expect(await edit.shown(page)).toBe(edit.expected);
  });
});

describe("an update after this window's own lost one", () => {
  it("does not call the change the lost try stored someone else's", async () => {
    const page = await openInvoice();
    const retitle = async (title: string) => {
      await page.getByRole("button", { name: "Edit title" }).click();
      await page.getByLabel("Title").fill(title);
      await page.getByLabel("Title").press("Enter");
    };
    await answerNext(app.sandbox.url, "PATCH", DOC, "lost answer");
    await retitle("Facture revue.pdf");
    await page.locator(".vesk-toast", { hasText: ANSWER_TOLD["lost answer"] }).waitFor(soon);
    expect((await stored()).title).toBe("Facture revue.pdf");
    await retitle("Facture finale.pdf");
    await expect.poll(async () => (await stored()).title, soon).toBe("Facture finale.pdf");
    expect(await page.getByRole("alertdialog").count()).toBe(0);
    expect(await page.getByText("Someone else changed this document", { exact: false }).count()).toBe(0);
  });
});

describe("an update after another user changed the document", () => {
  // Another user sets the amount to 777, adds "urgent" and removes "tva".
  const otherUserChanges = async () => {
    const { custom_fields } = await stored();
    await asUser(OTHER, "PATCH", DOC, { custom_fields: { ...custom_fields, amount: "777" }, tag_ids: ["3", "1"] });
  };

  it("says so first, then writes only this window's changes on top of theirs", async () => {
    const page = await openInvoice();
    await otherUserChanges();
    await typeInto(page, "Reference", "REF-WR-77");
    const dialog = page.getByRole("alertdialog");
    await dialog.waitFor(soon);
    expect(await dialog.textContent()).toMatch(/Amount.*Tags|Tags.*Amount/);
    await dialog.getByRole("button", { name: "Save my changes" }).click();
    await expect.poll(async () => (await stored()).custom_fields.ref, soon).toBe("REF-WR-77");
    expect((await stored()).custom_fields.amount).toBe("777");
    expect(await storedTags()).toEqual(["fournisseur", "urgent"]);
    await expect.poll(() => page.getByTestId("figure-Amount").textContent(), soon).toBe("777");

    // The window now shows their tags: removing one of its own keeps theirs.
    await page.getByRole("button", { name: "Remove tag fournisseur" }).click();
    await expect.poll(storedTags, soon).toEqual(["urgent"]);
    expect(await page.getByRole("alertdialog").count()).toBe(0);
  });

  it("cancelled, shows their document with this window's change marked not saved", async () => {
    const page = await openInvoice();
    await otherUserChanges();
    await typeInto(page, "Reference", "REF-WR-77");
    await page.getByRole("alertdialog").getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => page.getByTestId("figure-Amount").textContent(), soon).toBe("777");
    expect(await page.getByLabel("Reference").inputValue()).toBe("REF-WR-77");
    await page.getByTestId("not-saved").first().waitFor(soon);
    expect((await stored()).custom_fields.ref).toBe("FA-2026-0117");
    // The other user's update alone.
    expect(((await app.sandbox.log()) as { method: string }[]).filter((e) => e.method === "PATCH")).toHaveLength(1);
  });
});

describe("a change declined over another user's", () => {
  it("drops this window's edit of the part asked about, and the next change writes only itself", async () => {
    const page = await openInvoice();
    const { custom_fields } = await stored();
    await asUser(OTHER, "PATCH", DOC, { custom_fields: { ...custom_fields, ref: "THEIRS" } });
    await typeInto(page, "Reference", "MINE");
    const dialog = page.getByRole("alertdialog");
    await dialog.waitFor(soon);
    expect(await dialog.textContent()).toContain("Reference");
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => page.getByLabel("Reference").inputValue(), soon).toBe("THEIRS");
    expect(await page.getByTestId("not-saved").count()).toBe(0);

    await typeInto(page, "Contract Number", "CN-48");
    await expect.poll(async () => (await stored()).custom_fields.contract_number, soon).toBe("CN-48");
    expect((await stored()).custom_fields.ref).toBe("THEIRS");
    expect(await page.getByRole("alertdialog").count()).toBe(0);
  });

  it("asks again when the document changed while the question stood, and puts back nothing", async () => {
    const page = await openInvoice();
    const { custom_fields } = await stored();
    await asUser(OTHER, "PATCH", DOC, { custom_fields: { ...custom_fields, amount: "777" } });
    await typeInto(page, "Reference", "REF-48");
    const dialog = page.getByRole("alertdialog");
    await dialog.waitFor(soon);
    // While the question stands the other user adds a tag (tags are sent as a whole list).
    await asUser(OTHER, "PATCH", DOC, { tag_ids: ["1", "2", "3"] });
    await dialog.getByRole("button", { name: "Save my changes" }).click();
    await expect.poll(async () => (await dialog.textContent()) ?? "", soon).toContain("Tags");
    await dialog.getByRole("button", { name: "Save my changes" }).click();
    await expect.poll(async () => (await stored()).custom_fields.ref, soon).toBe("REF-48");
    expect((await stored()).custom_fields.amount).toBe("777");
    expect((await stored()).tags).toHaveLength(3);
  });
});

describe("the Amount field", () => {
  it.each([
    ["1 234,56", "1234.56"],
    ["1234,56", "1234.56"],
    ["1,234.56", "1234.56"],
    ["1234.56", "1234.56"],
  ])("stores %j as %j", async (typed, amount) => {
    const page = await openInvoice();
    await typeInto(page, "Amount", typed);
    await expect.poll(async () => (await stored()).custom_fields.amount, soon).toBe(amount);
    await expect.poll(() => page.getByTestId("figure-Amount").textContent(), soon).toBe(amount);
  });

  it("refuses an amount it cannot read on the field and stores nothing", async () => {
    const page = await openInvoice();
    await typeInto(page, "Amount", "12,345");
    await page.getByRole("alert").filter({ hasText: "Not an amount" }).waitFor(soon);
    expect(await page.getByLabel("Amount").inputValue()).toBe("12,345");
    expect(((await app.sandbox.log()) as { method: string }[]).filter((e) => e.method === "PATCH")).toHaveLength(0);
    expect((await stored()).custom_fields.amount).toBe("119000.00");
  });
});
