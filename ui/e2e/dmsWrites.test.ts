// Every library write ends told in the UI's language: refused with the server's message, not
// answered in time or its answer lost (it may have been stored), or answered in a shape the program
// cannot read; what was typed stays, and the list shows what the server holds. An upload whose
// answer was lost is looked for in the library before it is sent again.
import type { Locator, Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { ANSWER_TOLD, answerNext, type Answer } from "./support/writeAnswers";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };
// The client gives up a request after its 20 s bound; a busy machine adds its own delay.
const afterBound = { timeout: 45_000 };
const DMS = "/api/v1/companies/1/dms";

let app: App;
afterEach(async () => {
  await app?.close();
});

const failNext = (method: string, path: string, answer: Answer) => answerNext(app.sandbox.url, method, path, answer);

const stored = (answer: Answer) => answer === "lost answer";

interface LibraryWrite {
  name: string;
  path: string;
  method: string;
  route: string;
  answers: Answer[];
  /** Brings the page to the moment before the write. */
  prepare: (page: Page) => Promise<void>;
  /** Sends the write. */
  press: (page: Page) => Promise<void>;
  /** What the page shows once the write ended told. */
  after: (page: Page, answer: Answer) => Promise<void>;
}

const count = (locator: Locator, expected: number) => expect.poll(() => locator.count(), soon).toBe(expected);

const WRITES: LibraryWrite[] = [
  {
    name: "tag create",
    path: "/dms/tags",
    method: "POST",
    route: `${DMS}/tags`,
    answers: ["refused", "no answer", "lost answer", "wrong shape"],
    prepare: async (page) => {
      await page.getByRole("button", { name: "Add tag" }).click();
      await page.getByLabel("New tag name…").fill("relance");
    },
    press: (page) => page.getByRole("button", { name: "Save tag" }).click(),
    after: async (page) => {
      expect(await page.getByLabel("New tag name…").inputValue()).toBe("relance");
    },
  },
  {
    name: "tag delete",
    path: "/dms/tags",
    method: "DELETE",
    route: `${DMS}/tags/1`,
    answers: ["refused", "lost answer"],
    prepare: async (page) => {
      await page.getByRole("button", { name: "Delete urgent" }).click();
    },
    press: (page) => page.getByTestId("tag-row").getByRole("button", { name: "Delete", exact: true }).click(),
    after: async (page, answer) => count(page.getByTestId("tag-row").filter({ hasText: "urgent" }), stored(answer) ? 0 : 1),
  },
  {
    name: "correspondent create",
    path: "/dms/correspondents",
    method: "POST",
    route: `${DMS}/clients`,
    answers: ["refused", "lost answer", "wrong shape"],
    prepare: async (page) => {
      await page.getByRole("button", { name: "Add", exact: true }).click();
      await page.getByLabel("Name *").fill("Tikjda Transports");
    },
    press: (page) => page.getByRole("button", { name: "Add correspondent" }).click(),
    after: async (page) => {
      expect(await page.getByLabel("Name *").inputValue()).toBe("Tikjda Transports");
    },
  },
  {
    name: "correspondent delete",
    path: "/dms/correspondents",
    method: "DELETE",
    route: `${DMS}/clients/3`,
    answers: ["refused", "lost answer"],
    prepare: async (page) => {
      await page.getByRole("button", { name: "Delete Cabinet Comptable Bensalem" }).click();
    },
    press: (page) => page.getByRole("button", { name: "Delete", exact: true }).click(),
    after: async (page, answer) => count(page.getByRole("button", { name: "Edit Cabinet Comptable Bensalem" }), stored(answer) ? 0 : 1),
  },
  {
    name: "document delete",
    path: "/dms/main",
    method: "DELETE",
    route: `${DMS}/documents/2`,
    answers: ["refused", "no answer", "lost answer"],
    prepare: async (page) => {
      await page.getByRole("article", { name: "Reçu caisse 0042.png" }).getByRole("button", { name: "Delete" }).click();
    },
    press: (page) => page.keyboard.press("Enter"),
    after: async (page, answer) => count(page.getByRole("article", { name: "Reçu caisse 0042.png" }), stored(answer) ? 0 : 1),
  },
  {
    name: "note add",
    path: "/dms/main/view/1",
    method: "POST",
    route: `${DMS}/documents/1/notes`,
    answers: ["refused", "no answer", "lost answer", "wrong shape"],
    prepare: async (page) => {
      await page.getByRole("tab", { name: /Notes/ }).click();
      await page.getByLabel("Add a note").fill("Rappel envoyé");
    },
    press: (page) => page.getByRole("button", { name: "Add note" }).click(),
    after: async (page, answer) => {
      expect(await page.getByLabel("Add a note").inputValue()).toBe("Rappel envoyé");
      // The view reads the document again: a note the server kept shows.
      await count(page.getByTestId("note").filter({ hasText: "Rappel envoyé" }), stored(answer) ? 1 : 0);
    },
  },
  {
    name: "access profile create",
    path: "/dms/roles",
    method: "POST",
    route: `${DMS}/access-profiles`,
    answers: ["refused", "lost answer", "wrong shape"],
    prepare: async (page) => {
      await page.getByRole("tab", { name: "Profils DMS" }).click();
      await page.getByRole("button", { name: "Nouveau profil" }).click();
      await page.getByLabel("Nom *").fill("Auditeur externe");
    },
    press: (page) => page.getByRole("button", { name: "Créer le profil" }).click(),
    after: async (page) => {
      expect(await page.getByLabel("Nom *").inputValue()).toBe("Auditeur externe");
    },
  },
];

const CASES = WRITES.flatMap((write) => write.answers.map((answer) => [write.name, answer, write] as const));

describe("library writes", () => {
  it.each(CASES)("%s, %s: told, what was typed kept, the list as the server holds it", async (_name, answer, write) => {
    app = await startApp({ signIn: ADMIN, path: write.path });
    const { page } = app;
    await write.prepare(page);
    await failNext(write.method, write.route, answer);
    await write.press(page);
    if (answer === "no answer") await page.locator("[data-write-status=running]").waitFor(soon);
    await page.locator(".vesk-toast", { hasText: ANSWER_TOLD[answer] }).waitFor(answer === "no answer" ? afterBound : soon);
    await write.after(page, answer);
    expect(await page.getByText(/Load failed|Failed to fetch/).count()).toBe(0);
    expect(await page.locator("[data-write-status=running]").count()).toBe(0);
  });
});

describe("an upload whose answer was lost", () => {
  it("says it may have been saved, and the next save finds it in the library instead of sending it again", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await page.getByLabel("Choose a file").setInputFiles({ name: "bail-commercial.txt", mimeType: "text/plain", buffer: Buffer.from("Bail commercial, local de Bab Ezzouar") });
    await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
    await failNext("POST", `${DMS}/documents`, "lost answer");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("It may have been saved: saving again first looks for it in the library.").first().waitFor(soon);
    expect(await page.evaluate(() => location.pathname)).toBe("/dms/upload");

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    await page.locator(".vesk-toast", { hasText: "The document was already in the library: it was not uploaded again." }).waitFor(soon);
    const posts = ((await app.sandbox.log()) as { method: string; path: string }[]).filter((e) => e.method === "POST" && e.path === `${DMS}/documents`);
    expect(posts).toHaveLength(1);
    await count(page.getByRole("article", { name: "bail-commercial" }), 1);
  });
});

describe("an upload changed after its answer was lost", () => {
  const BAIL = { name: "bail-commercial.txt", mimeType: "text/plain", buffer: Buffer.from("Bail commercial, local de Bab Ezzouar") };
  const CHANGES = {
    title: async (page: Page) => {
      await page.getByRole("tab", { name: /Fields/ }).click();
      await page.getByLabel("Title").fill("bail-commercial signé");
    },
    file: (page: Page) => page.getByLabel("Choose a file").setInputFiles({ ...BAIL, buffer: Buffer.from("Bail commercial signé, local de Bab Ezzouar") }),
  };
  it.each([
    ["title", "Keep only the stored one", 1],
    ["title", "Upload the changed one as well", 2],
    ["file", "Keep only the stored one", 1],
  ] as const)("its %s changed, the next save names the stored document and asks; “%s” sends %i in all", async (changed, answer, sent) => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await page.getByLabel("Choose a file").setInputFiles(BAIL);
    await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
    await failNext("POST", `${DMS}/documents`, "lost answer");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("It may have been saved: saving again first looks for it in the library.").first().waitFor(soon);
    await CHANGES[changed](page);

    await page.getByRole("button", { name: "Save", exact: true }).click();
    const question = page.getByRole("alertdialog", { name: "The earlier upload was stored" });
    await question.waitFor(soon);
    // The upload's moment in the program's date form, day first, never the engine's "12/18/2026, 3:05:26 AM".
    expect(await question.textContent()).toMatch(/“bail-commercial”, uploaded \d{1,2} [A-Z][a-z]{2} \d{4}, \d{2}:\d{2}/);
    const posts = async () => ((await app.sandbox.log()) as { method: string; path: string }[]).filter((e) => e.method === "POST" && e.path === `${DMS}/documents`);
    // Nothing is sent before the answer.
    expect(await posts()).toHaveLength(1);
    await question.getByRole("button", { name: answer }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    expect(await posts()).toHaveLength(sent);
    await count(page.getByRole("article", { name: /^bail-commercial/ }), sent);
  });
});

describe("notes posted at upload whose answer was lost", () => {
  it("are looked for on the new document: found, they are not told as lost nor posted again", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const { page } = app;
    await page.getByLabel("Choose a file").setInputFiles({ name: "quittance-mars.txt", mimeType: "text/plain", buffer: Buffer.from("Quittance de mars") });
    await page.getByRole("heading", { name: "Upload Document" }).waitFor(soon);
    await page.getByRole("tab", { name: /Notes/ }).click();
    await page.getByLabel("Add a note").fill("Vérifier le montant");
    await page.getByRole("button", { name: "Add note" }).click();
    // The note is stored and its answer cut: the web view sees a failed fetch.
    await page.route(/\/documents\/\d+\/notes$/, async (route) => {
      await route.fetch();
      await route.abort("connectionreset");
    });
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => location.pathname), soon).toBe("/dms/main");
    // The page leaves for the library once its notes are posted and told.
    const log = (await app.sandbox.log()) as { method: string; path: string }[];
    expect(log.filter((e) => e.method === "POST" && /\/documents\/\d+\/notes$/.test(e.path))).toHaveLength(1);
    expect(await page.locator(".vesk-toast", { hasText: /notes were not kept|may have been stored/ }).count()).toBe(0);
  });
});

describe("a note whose answer was lost", () => {
  it("the next send finds it on the document instead of storing it twice", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main/view/1" });
    const { page } = app;
    await page.getByRole("tab", { name: /Notes/ }).click();
    await page.getByLabel("Add a note").fill("Relance du 17 décembre");
    await failNext("POST", `${DMS}/documents/1/notes`, "lost answer");
    await page.getByRole("button", { name: "Add note" }).click();
    await page.locator(".vesk-toast", { hasText: ANSWER_TOLD["lost answer"] }).waitFor(soon);
    expect(await page.getByLabel("Add a note").inputValue()).toBe("Relance du 17 décembre");

    await page.getByRole("button", { name: "Add note" }).click();
    await page.locator(".vesk-toast", { hasText: "This note was already stored by the earlier try: it was not sent again." }).waitFor(soon);
    expect(await page.getByLabel("Add a note").inputValue()).toBe("");
    await count(page.getByTestId("note").filter({ hasText: "Relance du 17 décembre" }), 1);
    const posts = ((await app.sandbox.log()) as { method: string; path: string }[]).filter((e) => e.method === "POST" && e.path === `${DMS}/documents/1/notes`);
    expect(posts).toHaveLength(1);
  });
});
