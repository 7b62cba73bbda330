// With the program in Arabic, every name and figure is drawn in its own direction: a Latin name
// cut for room keeps its start, a figure with its unit, a date and the pager's range read as
// written, and Arabic headings are drawn without letter spacing and in an Arabic face. Texts from
// the server are drawn without the controls that would turn them round, long ones give way to the
// figures and actions of their rows, and a table wider than the window says that it goes on.
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { faultyFigures } from "./support/figureLayout";
import { drawnAsTyped } from "./support/textDirection";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const soon = { timeout: 15_000 };

/**
 * How a name is drawn in its cell: the direction of the box that cuts it with an ellipsis, whether
 * it is cut, whether its first letter lies inside every box that clips it (the ellipsis box, the
 * cell, the table's scroller), and whether it lines up with the start (the right) of its cell.
 */
const nameDrawing = (element: Locator) =>
  element.evaluate((cell) => {
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    let node = walker.nextNode();
    while (node && !node.textContent!.trim()) node = walker.nextNode();
    const range = document.createRange();
    range.setStart(node!, 0);
    range.setEnd(node!, 1);
    const first = range.getBoundingClientRect();
    range.selectNodeContents(node!);
    const whole = range.getBoundingClientRect();
    let start = true;
    let cutter: Element | null = null;
    for (let box = node!.parentElement; box; box = box.parentElement) {
      const style = getComputedStyle(box);
      if (style.overflowX === "visible") continue;
      if (!cutter && style.textOverflow === "ellipsis") cutter = box;
      const edge = box.getBoundingClientRect();
      if (first.left < edge.left - 0.5 || first.right > edge.right + 0.5) start = false;
    }
    const edge = cutter!.getBoundingClientRect();
    const cut = cutter!.scrollWidth > cutter!.clientWidth;
    return { direction: getComputedStyle(cutter!).direction, cut, start, lined: cut || Math.abs(whole.right - (edge.left + cutter!.clientLeft + cutter!.clientWidth)) < 2 };
  });

const NAMES: [string, string, boolean, (page: Page) => Locator][] = [
  ["chart of accounts, 215", "/ais/accounts", false, (page) => page.locator('tr[data-num="215"] td').nth(1)],
  ["chart of accounts, 2815", "/ais/accounts", false, (page) => page.locator('tr[data-num="2815"] td').nth(1)],
  ["trial balance, 215", "/ais/trialBalance", true, (page) => page.locator("tr.books-row", { hasText: "215" }).locator("td").nth(1)],
  ["third parties' list, Sétif", "/ais/tiers", false, (page) => page.locator('tr[data-ref="001"] td').nth(2)],
  ["journal, Encaissement Hôtel Les Orangers", "/ais/entries", true, (page) => page.locator("td", { hasText: "Encaissement Hôtel Les Orangers" }).first()],
  ["tab bar, document management", "/dms/storage", true, (page) => page.locator(".vesk-tab-title", { hasText: /document management/i })],
];

/** Names drawn once a view of the journal is opened: a quick entry's account names, the journal view's line names. */
const OPENED_NAMES: [string, string, boolean, (page: Page) => Promise<Locator>][] = [
  [
    "quick entry's third-party account, 401",
    "قيد سريع",
    true,
    async (page) => page.getByRole("row").filter({ has: page.getByRole("textbox", { name: "Credit account 3" }) }).locator(".ais-tier-account"),
  ],
  ["quick entry's account, 600", "قيد سريع", false, async (page) => page.getByRole("textbox", { name: "Name 1" })],
  ["journal view's account, 512", "Journal view", true, async (page) => page.locator(".ais-ledger-row .ais-line-names", { hasText: "Banques" }).first()],
];

const FIGURES: [string, string, (page: Page) => Locator, string | RegExp][] = [
  ["a stored size with its unit", "/dms/storage", (page) => page.getByTestId("stat-row").filter({ hasText: "legal" }), "355 B"],
  ["the members online", "/dms/storage", (page) => page.locator(".vesk-sync-online"), "7 online"],
  ["the count of more members", "/dms/storage", (page) => page.locator(".vesk-sync-more"), "+4"],
  ["a tag's count of documents", "/dms/tags", (page) => page.getByTestId("tag-row").filter({ hasText: "urgent" }).getByTestId("tag-documents"), "1 doc"],
  ["a document's upload date", "/dms/main/view/1", (page) => page.getByText("Upload date").locator(".."), /\d+ \w+ \d{4}, \d\d:\d\d/],
  ["the viewer's page count", "/dms/main/view/1", (page) => page.getByTestId("pager"), /\d+ \/ \d+/],
];

const IN_ORDER: [string, string, (page: Page) => Promise<Locator>][] = [
  ["a file size with its unit", "/dms/main/view/1", async (page) => page.getByTestId("figure-Size")],
  [
    "a document date",
    "/dms/main/view/1",
    async (page) => {
      await page.getByText("Metadata", { exact: true }).click(soon);
      return page.getByTestId("meta-Document date");
    },
  ],
  ["the pager's range", "/ais/entries", async (page) => page.getByRole("navigation", { name: "Pagination" }).locator("span").first()],
];

/** Texts with no letter, drawn in the order they were typed rather than turned round by the page's direction. */
const NO_LETTER: [string, string, (page: Page) => Promise<Locator>, string][] = [
  ["an entry label in the card view", "Card view", async (page) => page.locator(".ais-entry-row .ais-entry-label", { hasText: "=1+1" }), "=1+1"],
  ["an entry label in the journal view", "Journal view", async (page) => page.locator(".ais-ledger-row .ais-entry-label", { hasText: "=1+1" }), "=1+1"],
  ["a line label in the journal view", "Journal view", async (page) => page.locator(".ais-ledger-row .ais-line-label", { hasText: "=2+2" }), "=2+2"],
];

const ARABIC = /[\u0600-\u06ff]/;
const CONTROLS = /[\u202a-\u202e\u2066-\u2069]/;

const LONG_REF = `REF-${"7".repeat(5000)}`;
const LONG_TAG = `étiquette-${"x".repeat(400)}`;
const LONG_LABEL = `Règlement ${"factures groupées du trimestre ".repeat(12)}${"Z".repeat(300)}`;

/** What the test adds to the sandbox company before the pages are read: texts turned round, texts too long. */
async function addTexts(app: App): Promise<void> {
  const send = async (method: string, path: string, body: unknown) => {
    const answer = await fetch(`${app.sandbox.url}/api/v1/companies/1${path}`, {
      method,
      headers: { Authorization: `Bearer ${app.host.store.entries().auth_token}`, "Content-Type": "application/json" },
      body: JSON.stringify(body),
    });
    expect(answer.ok, `${method} ${path}`).toBe(true);
  };
  await send("POST", "/dms/clients", { name: "Facture\u202Etxt.exe", notes: LONG_REF, address: "Oran" });
  await send("POST", "/dms/tags", { name: LONG_TAG });
  await send("PATCH", "/dms/documents/1", { title: "Relevé\u202Efdp.exe" });
  await send("POST", "/dms/documents/1/notes", { note: `Voir\u2067 ${"n".repeat(3000)}` });
  const lines = (label: string | null) => [
    { account_num: "512", debit: 100, credit: 0, tier_id: null, label, sort_order: 0 },
    { account_num: "700", debit: 0, credit: 100, tier_id: null, label: null, sort_order: 1 },
  ];
  await send("POST", "/entries", { date: "2026-06-30", label: "تسديد \u202Eفاتورة 12", lines: lines(null), entry_source: "manual" });
  await send("POST", "/entries", { date: "2026-06-29", label: LONG_LABEL, lines: lines(null), entry_source: "manual" });
  await send("POST", "/entries", { date: "2026-06-28", label: "=1+1", lines: lines("=2+2"), entry_source: "manual" });
}

const TURNED: [string, string, (page: Page) => Promise<Locator>, string][] = [
  ["a correspondent's name in the list", "/dms/correspondents", async (page) => page.getByTestId("client-row").filter({ hasText: "Facture" }), "Facturetxt.exe"],
  ["a document's title in the library", "/dms/main", async (page) => page.getByTestId("doc-card").filter({ hasText: "fdp" }), "Relevéfdp.exe"],
  ["a document's title in its view", "/dms/main/view/1", async (page) => page.getByRole("heading", { level: 1 }).first(), "Relevéfdp.exe"],
  [
    "a note",
    "/dms/main/view/1",
    async (page) => {
      await page.getByRole("tab", { name: /^Notes/ }).click(soon);
      return page.getByTestId("note").filter({ hasText: "Voir" });
    },
    "Voir n",
  ],
  ["an Arabic entry label", "/ais/entries", async (page) => page.locator("td", { hasText: "تسديد" }).first(), "تسديد فاتورة 12"],
];

/** Where the parts of a row lie outside it or outside the window: each part's name and its box. */
const partsOutside = (row: Locator, parts: Record<string, (row: Locator) => Locator>) =>
  Promise.all(
    Object.entries(parts).map(async ([name, find]) => {
      const [outer, inner] = await Promise.all([row.boundingBox(), find(row).boundingBox()]);
      const width = await row.page().evaluate(() => document.documentElement.clientWidth);
      const inside = outer && inner && inner.x >= outer.x - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5 && inner.x >= -0.5 && inner.x + inner.width <= width + 0.5;
      return inside ? null : `${name}: ${JSON.stringify(inner)} in ${JSON.stringify(outer)}`;
    }),
  ).then((faults) => faults.filter(Boolean));

const LONG: [string, string, (page: Page) => Promise<Locator>, Record<string, (row: Locator) => Locator>][] = [
  [
    "a correspondent with a 5,000-character reference",
    "/dms/correspondents",
    async (page) => page.getByTestId("client-row").filter({ hasText: "REF-777" }),
    {
      city: (row) => row.getByText("Oran", { exact: true }),
      docs: (row) => row.getByTestId("client-documents"),
      edit: (row) => row.getByRole("button", { name: /^Edit / }),
      delete: (row) => row.getByRole("button", { name: /^Delete / }),
    },
  ],
  [
    "a tag with a long name",
    "/dms/tags",
    async (page) => page.getByTestId("tag-row").filter({ hasText: "étiquette-" }),
    { count: (row) => row.getByTestId("tag-documents"), delete: (row) => row.getByRole("button", { name: /^Delete / }) },
  ],
  [
    "a long note",
    "/dms/main/view/1",
    async (page) => {
      await page.getByRole("tab", { name: /^Notes/ }).click(soon);
      return page.getByTestId("note").filter({ hasText: "Voir" });
    },
    { text: (row) => row.getByText(/^Voir/) },
  ],
  [
    "the document view's tab row",
    "/dms/main/view/1",
    async (page) => page.getByRole("tablist").filter({ has: page.getByRole("tab", { name: /^Metadata/ }) }),
    Object.fromEntries(["Fields", "Metadata", "OCR", "Access", "Notes"].map((name) => [name, (row: Locator) => row.getByRole("tab", { name: new RegExp(`^${name}`) })])),
  ],
];

/** The amount column heads of the page's table that are out of view while its box draws no lasting scroll bar. */
const hiddenAmountColumns = (page: Page) =>
  page.locator("main table").first().evaluate((table) => {
    let scroller = table.parentElement!;
    while (scroller !== document.body && !["auto", "scroll"].includes(getComputedStyle(scroller).overflowX)) scroller = scroller.parentElement!;
    // A bar drawn at all times is one the page styles itself; the engine's own may hide until scrolled.
    const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]).filter((rule): rule is CSSStyleRule => rule instanceof CSSStyleRule);
    const styledBar = rules.some((rule) => /::-webkit-scrollbar$/.test(rule.selectorText) && scroller.matches(rule.selectorText.replace(/::-webkit-scrollbar$/, "")));
    const box = scroller.getBoundingClientRect();
    const barInView = styledBar && box.bottom <= document.documentElement.clientHeight + 0.5;
    const heads = [...table.querySelectorAll("thead th")].slice(-4);
    return heads.flatMap((head) => {
      const edge = head.getBoundingClientRect();
      const shown = edge.left >= Math.max(box.left, 0) - 0.5 && edge.right <= Math.min(box.right, document.documentElement.clientWidth) + 0.5;
      return shown || barInView ? [] : [head.textContent ?? ""];
    });
  });

describe("names and figures in Arabic", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp({ signIn: ADMIN, path: "/ais/accounts", viewport: { width: 900, height: 700 } });
    await app.page.evaluate(() => localStorage.setItem("vesk_lang", "ar"));
    await addTexts(app);
  });
  afterAll(async () => {
    await app?.close();
  });

  it.each(NAMES)("the %s name takes its own direction and keeps its start", async (_place, path, cut, find) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const cell = find(page);
    await cell.waitFor(soon);
    expect(await page.evaluate(() => document.documentElement.dir)).toBe("rtl");
    expect(await nameDrawing(cell)).toEqual({ direction: "ltr", cut, start: true, lined: true });
  });

  it.each(OPENED_NAMES)("the %s name takes its own direction and keeps its start", async (_place, button, cut, find) => {
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/entries`);
    await page.getByRole("button", { name: button }).click(soon);
    const cell = await find(page);
    await cell.waitFor(soon);
    expect(await nameDrawing(cell)).toEqual({ direction: "ltr", cut, start: true, lined: true });
  });

  it.each(NO_LETTER)("%s with no letter reads as typed", async (_what, button, find, text) => {
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/entries`);
    await page.getByRole("button", { name: button }).click(soon);
    const box = await find(page);
    await box.waitFor(soon);
    expect(await drawnAsTyped(box, text)).toBe(true);
  });

  it.each([
    ["card", "Card view", ".ais-list-table:not(.ais-ledger)", "التسمية", ".ais-entry-label"],
    ["journal", "Journal view", ".ais-ledger", "الوصف", ".ais-ledger-desc"],
  ])("the %s view's label heading stands over the start of its column", async (_view, button, table, title, content) => {
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/entries`);
    await page.getByRole("button", { name: button }).click(soon);
    const label = page.locator(`${table} ${content}`, { hasText: "Encaissement" }).first();
    await label.waitFor(soon);
    // The heading's text and the label under it share their right edge, the start of the column in Arabic.
    const heading = await page.locator(`${table} thead th`, { hasText: title }).evaluate((head) => {
      const range = document.createRange();
      range.selectNodeContents(head);
      return range.getBoundingClientRect().right;
    });
    const cell = (await label.boundingBox())!;
    expect(Math.abs(heading - (cell.x + cell.width))).toBeLessThan(2);
  });

  it.each(IN_ORDER)("%s reads as written", async (_what, path, find) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const box = await find(page);
    await expect.poll(() => box.textContent(), soon).toMatch(/\d.*\S\s\S/);
    const text = (await box.textContent())!.trim();
    expect(await drawnAsTyped(box, text)).toBe(true);
  });

  it.each(FIGURES)("%s reads as written", async (_what, path, find, text) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const box = find(page);
    await expect.poll(() => box.textContent(), soon).toMatch(text);
    const shown = typeof text === "string" ? text : text.exec((await box.textContent())!)![0];
    expect(await drawnAsTyped(box, shown)).toBe(true);
  });

  it.each(TURNED)("%s is drawn without the controls that turn it round", async (_what, path, find, shown) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const box = await find(page);
    await expect.poll(() => box.textContent(), soon).toMatch(/\S/);
    const text = (await box.textContent())!;
    expect(text).not.toMatch(CONTROLS);
    expect(text).toContain(shown);
  });

  it.each(LONG)("%s keeps the row's other parts inside the row", async (_what, path, find, parts) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    const row = await find(page);
    await row.waitFor(soon);
    expect(await partsOutside(row, parts)).toEqual([]);
  });

  it("keeps the statements journal's dates on one line beside a long label", async () => {
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/statements`);
    const row = page.locator("tr", { hasText: "Règlement factures groupées" }).first();
    await row.waitFor(soon);
    expect(await faultyFigures(page, ".stm-table tbody tr > td:first-child", { figure: /\d\d\/\d\d\/\d{4}/, scrolls: true })).toEqual([]);
  });

  it.each([
    ["third parties' balances", "/ais/tierBalances"],
    ["trial balance", "/ais/trialBalance"],
  ])("the %s shows every amount column or a scroll bar that says there is more", async (_page, path) => {
    const { page } = app;
    await page.goto(`${app.appUrl}${path}`);
    await page.locator("main tr.books-row").first().waitFor(soon);
    expect(await hiddenAmountColumns(page)).toEqual([]);
  });

  it("draws Arabic headings without letter spacing, in an Arabic face", async () => {
    const { page } = app;
    await page.goto(`${app.appUrl}/ais/statements`);
    await page.getByRole("button", { name: "AR", exact: true }).click(soon);
    await page.getByRole("tab", { name: "الميزانية" }).click();
    const heads = page.locator("th", { hasText: ARABIC });
    await heads.first().waitFor(soon);
    const drawn = await heads.evaluateAll((cells) =>
      cells.map((cell) => {
        const style = getComputedStyle(cell);
        const faces = style.fontFamily.split(",").map((face) => face.trim().replace(/["']/g, ""));
        const arabicFace = faces.findIndex((face) => /Arabic|Cairo/.test(face));
        const monospace = faces.indexOf("monospace");
        return `${cell.textContent}: ${style.letterSpacing}, ${arabicFace >= 0 && (monospace < 0 || arabicFace < monospace) ? "Arabic face" : style.fontFamily}`;
      }),
    );
    expect(drawn.length).toBeGreaterThan(3);
    expect(drawn.filter((line) => !line.endsWith(": normal, Arabic face"))).toEqual([]);
  });
});
