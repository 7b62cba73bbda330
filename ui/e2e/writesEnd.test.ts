// Every accounting write ends told: refused with the server's message, not answered in time, its
// answer lost (it may have been saved) or of a shape the program cannot read; and what was typed
// stays. After a lost answer, the journal's next save finds the entry stored and posts nothing; an
// entry changed since is posted only when the user says so.
import type { Page } from "playwright-core";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { holdRoute } from "./support/heldRoute";
import { openInvoice } from "./support/imageEntry";
import { g50Dialog } from "./support/reportDialog";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 10_000 };
// The client gives up a request after its 20 s bound; a busy machine adds its own delay.
const afterBound = { timeout: 45_000 };
const API = "/api/v1/companies/1";
const LABEL = "Timbres fiscaux mars";

interface LogEntry {
  method: string;
  path: string;
  status?: number;
}

type Answer = "refused" | "no answer" | "lost answer" | "wrong shape";

const RULES: Record<Answer, Record<string, unknown>> = {
  refused: { status: 500 },
  "no answer": { effect: "hold" },
  "lost answer": { effect: "lose_answer" },
  "wrong shape": { status: 200, body: { data: "oops" } },
};

const TOLD: Record<Answer, RegExp> = {
  refused: /Injected failure \(500\)/,
  "no answer": /The server did not answer in time\. It may have been saved all the same/,
  "lost answer": /The connection to the server failed before its answer\. It may have been saved all the same/,
  "wrong shape": /The server's answer could not be read; the change may have been saved/,
};

let app: App;
afterEach(async () => {
  await app?.close();
});

async function scenario(rule: Record<string, unknown>): Promise<void> {
  const res = await fetch(`${app.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ fail_next: rule }) });
  expect(res.status).toBe(200);
}

async function sandboxGet<T>(path: string): Promise<T> {
  const token = app.host.store.entries().auth_token;
  return (await (await fetch(`${app.sandbox.url}${path}`, { headers: { Authorization: `Bearer ${token}` } })).json()) as T;
}

const requests = async (method: string, path: string | RegExp) =>
  ((await app.sandbox.log()) as LogEntry[]).filter((e) => e.method === method && (typeof path === "string" ? e.path === path : path.test(e.path)));

const cell = (page: Page, name: string) => page.getByRole("textbox", { name });
const labelField = (page: Page) => page.getByPlaceholder("Description of the entry...");

/** Types the entry from the list once it shows `listed` entries. */
async function typeEntry(page: Page, listed = 13): Promise<void> {
  await page.getByText(`${listed} entries`).waitFor(soon);
  await page.getByRole("button", { name: "New Entry" }).click();
  await labelField(page).fill(LABEL);
  await cell(page, "Debit account 1").fill("626");
  await cell(page, "Debit amount 1").fill("250");
  await cell(page, "Credit account 2").fill("512");
  await cell(page, "Credit amount 2").fill("250");
}

interface Write {
  name: string;
  route: string;
  /** Brings the screen to the moment before the write; answers the request's method and path. */
  prepare(page: Page): Promise<{ method: string; path: string }>;
  act(page: Page): Promise<void>;
  /** What shows while the write runs. */
  running(page: Page): ReturnType<Page["getByText"]>;
  /** What was typed or listed is still there. */
  kept(page: Page, answer: Answer): Promise<void>;
  /** Whether the write's answer is read at all (a delete's is not). */
  readsAnswer: boolean;
}

const WRITES: Write[] = [
  {
    name: "journal entry save",
    route: "/ais/entries",
    prepare: async (page) => (await typeEntry(page), { method: "POST", path: `${API}/entries` }),
    act: (page) => page.getByRole("button", { name: "Save Entry" }).click(),
    running: (page) => page.getByRole("button", { name: "Saving…" }),
    kept: async (page) => {
      expect(await labelField(page).inputValue()).toBe(LABEL);
      expect(await cell(page, "Credit amount 2").inputValue()).toBe("250");
    },
    readsAnswer: true,
  },
  {
    name: "Save Variables",
    route: "/ais/TemplateMaker",
    prepare: async (page) => {
      await page.getByText("1 template(s)").waitFor(soon);
      await page.getByRole("button", { name: "Variables", exact: true }).click();
      await cell(page, "Variable value 3").fill("0.02");
      return { method: "POST", path: `${API}/variables/bulk` };
    },
    act: (page) => page.getByRole("button", { name: "Save Variables" }).click(),
    running: (page) => page.getByRole("status").filter({ hasText: "Saving…" }),
    kept: async (page) => expect(await cell(page, "Variable value 3").inputValue()).toBe("0.02"),
    readsAnswer: true,
  },
  {
    name: "template delete",
    route: "/ais/TemplateMaker",
    prepare: async (page) => {
      await page.getByText("1 template(s)").waitFor(soon);
      const [template] = await sandboxGet<{ id: string }[]>(`${API}/templates`);
      return { method: "DELETE", path: `${API}/templates/${template!.id}` };
    },
    act: async (page) => {
      await page.getByRole("button", { name: /^Delete / }).click();
      await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    },
    running: (page) => page.getByRole("status").filter({ hasText: "Deleting…" }),
    // A delete that may have gone through shows the list as the server holds it.
    kept: async (page, answer) => page.getByText(answer === "lost answer" ? "0 template(s)" : "1 template(s)").waitFor(soon),
    readsAnswer: false,
  },
  {
    name: "statement Generate",
    route: "/ais/statements",
    prepare: async (page) => (await g50Dialog(page), { method: "POST", path: `${API}/statements` }),
    act: (page) => page.getByRole("dialog").getByRole("button", { name: "Générer le G50" }).click(),
    running: (page) => page.getByRole("dialog").getByText("Génération en cours…"),
    kept: async (page) => {
      expect(await page.getByRole("dialog").getByRole("combobox", { name: "Mois" }).inputValue()).toBe("3");
      await page.getByRole("dialog").getByRole("button", { name: "Fermer" }).click();
      expect(await page.getByRole("table").count()).toBe(0);
    },
    readsAnswer: true,
  },
  {
    name: "report delete",
    route: "/ais/statements",
    prepare: async (page) => {
      await g50Dialog(page);
      await page.getByRole("dialog").getByRole("button", { name: "Générer le G50" }).click();
      await page.getByRole("table", { name: "G50" }).waitFor(soon);
      await page.getByText("1 report(s)").waitFor(soon);
      const [generated] = await requests("POST", `${API}/statements`);
      expect(generated?.status).toBe(201);
      const list = await sandboxGet<{ data: { id: string }[] } | { id: string }[]>(`${API}/statements`);
      const rows = Array.isArray(list) ? list : list.data;
      return { method: "DELETE", path: `${API}/statements/${rows.at(-1)!.id}` };
    },
    act: async (page) => {
      page.once("dialog", (dialog) => void dialog.accept());
      await page.getByTitle("Supprimer").click();
    },
    running: (page) => page.getByRole("status").filter({ hasText: "Deleting…" }),
    kept: async (page, answer) => {
      if (answer !== "lost answer") await page.getByText("1 report(s)").waitFor(soon);
    },
    readsAnswer: false,
  },
];

const ANSWERS = Object.keys(RULES) as Answer[];
const CASES = WRITES.flatMap((write) => ANSWERS.filter((answer) => write.readsAnswer || answer !== "wrong shape").map((answer) => [write.name, answer, write] as const));

describe("an accounting write that does not end well", () => {
  it.each(CASES)("%s, %s: shows it runs, says how it ended in the UI's words, and keeps what was typed", async (_name, answer, write) => {
    app = await startApp({ signIn: ADMIN, path: write.route });
    const { page } = app;
    const target = await write.prepare(page);
    await scenario({ ...target, ...RULES[answer] });
    await write.act(page);
    if (answer === "no answer") await write.running(page).waitFor(soon);
    const told = page.getByRole("alert").filter({ hasText: TOLD[answer] });
    await told.waitFor(answer === "no answer" ? afterBound : soon);
    expect(await page.getByText(/Load failed|Failed to fetch/).count()).toBe(0);
    await write.kept(page, answer);
    expect((await requests(target.method, target.path)).length).toBeGreaterThan(0);
  }, 90_000);
});

describe("a journal save whose answer was lost", () => {
  it.each([
    ["manual entry", typeEntry, "Save Entry"],
    [
      "quick entry",
      async (page: Page) => {
        await page.getByText("13 entries").waitFor(soon);
        await page.getByRole("button", { name: "Quick Entry" }).click();
        await cell(page, "Debit amount 1").fill("1000");
        await expect.poll(() => cell(page, "Debit amount 2").textContent(), soon).toBe("190,00");
        await labelField(page).fill(LABEL);
      },
      "Save Entry",
    ],
  ] as const)("%s: is found stored by the next save, which posts nothing", async (_name, type, save) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await type(page);
    await scenario({ method: "POST", path: `${API}/entries`, effect: "lose_answer" });
    await page.getByRole("button", { name: save }).click();
    await page.getByRole("alert").filter({ hasText: TOLD["lost answer"] }).waitFor(soon);
    expect(await labelField(page).inputValue()).toBe(LABEL);

    await page.getByRole("button", { name: save }).click();
    await page.getByRole("status").filter({ hasText: "This entry was already saved by the earlier try" }).waitFor(soon);
    await page.locator("td, div", { hasText: LABEL }).first().waitFor(soon);
    expect((await requests("POST", `${API}/entries`)).length).toBe(1);
    const stored = await sandboxGet<{ data: { label: string }[] }>(`${API}/entries?page=1&limit=100&search=${encodeURIComponent(LABEL)}`);
    expect(stored.data.map((entry) => entry.label)).toEqual([LABEL]);
  }, 60_000);
});

/** A write on a list's record, and the same change made behind the page's back. */
interface ListWrite {
  name: string;
  route: string;
  /** The list as first read, and the screen brought to the moment before the write. */
  prepare(page: Page): Promise<void>;
  request: { method: string; path: string };
  /** The list's own address: what the page reads again. */
  list: RegExp;
  act(page: Page): Promise<void>;
  /** The change, made over HTTP as another user would. */
  elsewhere(): Promise<void>;
  /** Waits until the list shows the server's state. */
  stored(page: Page): Promise<void>;
}

async function sandboxSend(method: string, path: string, body?: unknown): Promise<number> {
  const token = app.host.store.entries().auth_token;
  const headers: Record<string, string> = { Authorization: `Bearer ${token}`, ...(body === undefined ? {} : { "Content-Type": "application/json" }) };
  return (await fetch(`${app.sandbox.url}${path}`, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) })).status;
}

const NEW_ACCOUNT = { num: "4011", name: "Fournisseurs locaux" };

const LIST_WRITES: ListWrite[] = [
  {
    name: "fiscal year close",
    route: "/ais/fiscal-year",
    prepare: (page) => page.locator('tr[data-year="2026"]', { hasText: "OPEN" }).waitFor(soon),
    request: { method: "POST", path: `${API}/fiscal-years/11/close` },
    list: /\/companies\/1\/fiscal-years$/,
    act: async (page) => {
      await page.locator('tr[data-year="2026"]').getByRole("button", { name: "CLOSE" }).click();
      await page.getByRole("alertdialog", { name: "Close fiscal year 2026?" }).getByRole("button", { name: "Close 2026" }).click();
    },
    elsewhere: async () => expect(await sandboxSend("POST", `${API}/fiscal-years/11/close`)).toBe(200),
    stored: (page) => page.locator('tr[data-year="2026"]', { hasText: "CLOSED" }).waitFor(soon),
  },
  {
    name: "account create",
    route: "/ais/accounts",
    prepare: async (page) => {
      await page.locator('tr[data-num="512"]').waitFor(soon);
      await page.getByRole("button", { name: /NEW/ }).click();
      await page.getByPlaceholder("101, 4457, 512…").fill(NEW_ACCOUNT.num);
      await page.getByPlaceholder("Share Capital").first().fill(NEW_ACCOUNT.name);
    },
    request: { method: "POST", path: `${API}/accounts` },
    list: /\/companies\/1\/accounts$/,
    act: (page) => page.getByRole("button", { name: "Create" }).click(),
    elsewhere: async () => expect(await sandboxSend("POST", `${API}/accounts`, NEW_ACCOUNT)).toBe(201),
    // What was typed stays in the form; the list behind it holds the account.
    stored: async (page) => {
      await page.getByRole("button", { name: "Cancel" }).click();
      await page.locator(`tr[data-num="${NEW_ACCOUNT.num}"]`).waitFor(soon);
    },
  },
  {
    name: "third party create",
    route: "/ais/tiers",
    prepare: async (page) => {
      await page.locator('tr[data-ref="001"]').waitFor(soon);
      await page.getByRole("button", { name: /TIERS/ }).click();
      await expect.poll(() => page.getByLabel("Réf.").inputValue(), soon).toBe("004");
      await page.getByPlaceholder("Clients 004").fill("Tlemcen Textiles");
    },
    request: { method: "POST", path: `${API}/tiers` },
    list: /\/companies\/1\/tiers$/,
    act: (page) => page.getByRole("button", { name: "CRÉER LE TIERS" }).click(),
    elsewhere: async () => expect(await sandboxSend("POST", `${API}/tiers`, { tier_type_id: "1", ref_code: "004", name: "Tlemcen Textiles" })).toBe(201),
    stored: async (page) => {
      await page.getByRole("button", { name: "ANNULER" }).click();
      await expect.poll(() => page.locator('tr[data-ref="004"]').textContent(), soon).toContain("Tlemcen Textiles");
    },
  },
  {
    name: "template delete",
    route: "/ais/TemplateMaker",
    prepare: (page) => page.getByText("1 template(s)").waitFor(soon),
    request: { method: "DELETE", path: `${API}/templates/tpl-1` },
    list: /\/companies\/1\/templates$/,
    act: async (page) => {
      await page.getByRole("button", { name: /^Delete / }).click();
      await page.getByRole("alertdialog").getByRole("button", { name: "Delete" }).click();
    },
    elsewhere: async () => expect(await sandboxSend("DELETE", `${API}/templates/tpl-1`)).toBeLessThan(300),
    stored: (page) => page.getByText("0 template(s)").waitFor(soon),
  },
];

describe("a write whose end leaves its list unlike the server's", () => {
  it.each(LIST_WRITES.map((write) => [write.name, write] as const))(
    "%s, held past the time bound and stored after: the list is read again and shows the change",
    async (_name, write) => {
      app = await startApp({ signIn: ADMIN, path: write.route });
      const { page } = app;
      await write.prepare(page);
      await scenario({ ...write.request, effect: "hold" });
      // The page's next read of the list waits in the browser until the held write has been stored.
      const reread = await holdRoute(page, write.list, "GET");
      const asked = page.waitForRequest((request) => request.method() === "GET" && write.list.test(new URL(request.url()).pathname), afterBound);
      await write.act(page);
      await asked;
      expect(await (await fetch(`${app.sandbox.url}/__sandbox/release`, { method: "POST" })).json()).toEqual({ released: 1 });
      await expect.poll(async () => (await requests(write.request.method, write.request.path)).at(-1)?.status, soon).toBeLessThan(300);
      await reread.release();
      await write.stored(page);
    },
    90_000,
  );

  it.each(LIST_WRITES.map((write) => [write.name, write] as const))(
    "%s, already made elsewhere (409 or 404): the list is read again and shows the server's state",
    async (_name, write) => {
      app = await startApp({ signIn: ADMIN, path: write.route });
      const { page } = app;
      await write.prepare(page);
      await write.elsewhere();
      await write.act(page);
      await expect.poll(async () => (await requests(write.request.method, write.request.path)).at(-1)?.status, soon).toBeOneOf([404, 409]);
      await write.stored(page);
    },
    60_000,
  );
});

interface EntryForm {
  /** Opens the form and types an entry labelled `label`. */
  type(page: Page): Promise<void>;
  /** Changes what was typed: an amount, or the image entry's label. */
  change(page: Page): Promise<void>;
  save: RegExp;
  label: string;
  /** How the question names the stored entry: its number, date, label and amount. */
  named: RegExp;
}

const FORMS: Record<"manual" | "quick" | "image", EntryForm> = {
  manual: {
    type: typeEntry,
    change: async (page) => {
      await cell(page, "Debit amount 1").fill("275");
      await cell(page, "Credit amount 2").fill("275");
    },
    save: /^Save Entry$/,
    label: LABEL,
    named: new RegExp(`No\\. \\d+ of [^,]+, “${LABEL}”, 250\\.00`),
  },
  quick: {
    type: async (page) => {
      await page.getByText("13 entries").waitFor(soon);
      await page.getByRole("button", { name: "Quick Entry" }).click();
      await cell(page, "Debit amount 1").fill("1000");
      await expect.poll(() => cell(page, "Debit amount 2").textContent(), soon).toBe("190,00");
      await labelField(page).fill(LABEL);
    },
    change: async (page) => {
      await cell(page, "Debit amount 1").fill("1100");
      await expect.poll(() => cell(page, "Debit amount 2").textContent(), soon).toBe("209,00");
    },
    save: /^Save Entry$/,
    label: LABEL,
    named: new RegExp(`“${LABEL}”, 1,190\\.00`),
  },
  image: {
    type: async (page) => {
      await page.getByText("13 entries").waitFor(soon);
      await openInvoice(page, soon);
      await page.getByLabel("Libellé").fill("Facture FAC-2026-0142");
    },
    change: (page) => page.getByLabel("Libellé").fill("Facture FAC-2026-0142 corrigée"),
    save: /Valider l'écriture/,
    label: "Facture FAC-2026-0142",
    named: /“Facture FAC-2026-0142”, [\d,]+\.\d\d/,
  },
};

const storedLabels = async (label: string) =>
  (await sandboxGet<{ data: { label: string }[] }>(`${API}/entries?page=1&limit=100&search=${encodeURIComponent(label)}`)).data.map((entry) => entry.label);

/**
 * Answers the save's question about the earlier try, which names it; nothing is posted before the
 * answer, and the server then holds `posts` entries of that label.
 */
async function answerEarlierTry(page: Page, asked: { question: string; named: RegExp; answer: string; posts: number; label: string }) {
  const question = page.getByRole("alertdialog", { name: asked.question });
  await question.waitFor(soon);
  expect(await question.textContent()).toMatch(asked.named);
  expect((await requests("POST", `${API}/entries`)).length).toBe(1);
  await question.getByRole("button", { name: asked.answer }).click();
  if (asked.posts === 1) await page.getByRole("status").filter({ hasText: "This entry was already saved by the earlier try" }).waitFor(soon);
  else await page.getByRole("button", { name: "New Entry" }).waitFor(soon);
  expect((await requests("POST", `${API}/entries`)).length).toBe(asked.posts);
  expect(await storedLabels(asked.label)).toHaveLength(asked.posts);
}

describe("a journal save changed after its answer was lost", () => {
  // The question, the answer given, and how many posts the server gets in all.
  it.each([
    ["manual", "Keep only the stored one", 1],
    ["manual", "Post the changed entry as well", 2],
    ["quick", "Keep only the stored one", 1],
    ["image", "Keep only the stored one", 1],
  ] as const)("%s entry: the next save names the earlier try as stored and asks; “%s” posts %i in all", async (form, answer, posts) => {
    const { type, change, save, label, named } = FORMS[form];
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await type(page);
    await scenario({ method: "POST", path: `${API}/entries`, effect: "lose_answer" });
    await page.getByRole("button", { name: save }).click();
    await page.getByRole("alert").filter({ hasText: TOLD["lost answer"] }).waitFor(soon);
    await change(page);

    await page.getByRole("button", { name: save }).click();
    await answerEarlierTry(page, { question: "The earlier save was stored", named, answer, posts, label });
  }, 90_000);

  it("two identical sales on one day, the second's answer unreadable and nothing stored: the first, known to the page, is not taken for it", async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    await typeEntry(page);
    await page.getByRole("button", { name: "Save Entry" }).click();
    await typeEntry(page, 14);
    // Answered in a shape the program cannot read, without the server storing anything.
    await scenario({ method: "POST", path: `${API}/entries`, ...RULES["wrong shape"] });
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").filter({ hasText: TOLD["wrong shape"] }).waitFor(soon);
    expect(await storedLabels(LABEL)).toHaveLength(1);

    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("button", { name: "New Entry" }).waitFor(soon);
    expect(await page.getByRole("alertdialog").count()).toBe(0);
    expect(await page.getByText("This entry was already saved by the earlier try").count()).toBe(0);
    expect((await requests("POST", `${API}/entries`)).length).toBe(3);
    expect(await storedLabels(LABEL)).toHaveLength(2);
  }, 90_000);

  // The ERP server's entries carry who made them but not when: the user says whether it is the one.
  it.each([
    ["Yes, it is the one", 1],
    ["No, post my entry", 2],
  ] as const)("with a server that gives no creation time, the candidate is shown and confirmed: “%s” posts %i in all", async (answer, posts) => {
    app = await startApp({ signIn: ADMIN, path: "/ais/entries" });
    const { page } = app;
    const times = await fetch(`${app.sandbox.url}/__sandbox/scenario`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ entry_times: false }) });
    expect(times.status).toBe(200);
    await typeEntry(page);
    await scenario({ method: "POST", path: `${API}/entries`, effect: "lose_answer" });
    await page.getByRole("button", { name: "Save Entry" }).click();
    await page.getByRole("alert").filter({ hasText: TOLD["lost answer"] }).waitFor(soon);

    await page.getByRole("button", { name: "Save Entry" }).click();
    await answerEarlierTry(page, { question: "Is this the entry you just saved?", named: FORMS.manual.named, answer, posts, label: LABEL });
  }, 90_000);
});
