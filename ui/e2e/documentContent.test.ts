// What a document holds stays inside its viewer: a hostile workbook's or Word file's text shows as
// text and makes no page fetch anything, a quote stays in its cell, cells are readable on the view's
// dark pane, and a zip bomb is refused with a message and the Download button.
import * as XLSX from "@e965/xlsx";
import { zipSync, strToU8 } from "fflate";
import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { startApp, type App } from "./support/app";
import { KEYS } from "./support/host/credentialStore";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 20_000 };
const XLSX_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
const DOCX_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
const HOSTILE = 'x" id="a"><video autoplay src="http://192.0.2.9/v.mp4"></video><audio autoplay src="http://192.0.2.9/a.mp3"></audio><td>y';
const QUOTED = 'Cable HDMI "2 m"';

function hostileWorkbook(): Uint8Array {
  const book = XLSX.utils.book_new();
  const sheet = XLSX.utils.aoa_to_sheet([["Désignation", "Qté", "Prix"], [QUOTED, 4, 1250], [HOSTILE, 1, 10]]);
  XLSX.utils.book_append_sheet(book, sheet, "Stock");
  return new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer);
}

const RELS = '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>';
const TYPES =
  '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>';
const wordDocument = (body: string) =>
  `<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${body}</w:body></w:document>`;
const escaped = (text: string) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

function hostileWord(): Uint8Array {
  return zipSync({ "[Content_Types].xml": strToU8(TYPES), "_rels/.rels": strToU8(RELS), "word/document.xml": strToU8(wordDocument(`<w:p><w:r><w:t>${escaped(HOSTILE)}</w:t></w:r></w:p>`)) });
}

// A Word file of about 120 KB that inflates to 110 MB while every header declares 1,000 bytes.
function wordBomb(): Uint8Array {
  const bomb = zipSync({ "[Content_Types].xml": strToU8(TYPES), "_rels/.rels": strToU8(RELS), "word/document.xml": strToU8(wordDocument(" ".repeat(110 * 1024 * 1024))) });
  const view = new DataView(bomb.buffer, bomb.byteOffset, bomb.byteLength);
  for (let at = 0; at + 4 <= bomb.length; at++) {
    if (view.getUint32(at, true) === 0x04034b50) view.setUint32(at + 22, 1000, true);
    if (view.getUint32(at, true) === 0x02014b50) view.setUint32(at + 24, 1000, true);
  }
  return bomb;
}

async function upload(app: App, title: string, type: string, bytes: Uint8Array): Promise<string> {
  const form = new FormData();
  form.append("title", title);
  form.append("doc_type", "other");
  form.append("file", new Blob([bytes as Uint8Array<ArrayBuffer>], { type }), title);
  const answer = await fetch(`${app.sandbox.url}/api/v1/companies/1/dms/documents`, { method: "POST", headers: { Authorization: `Bearer ${app.host.store.get(KEYS.token)}` }, body: form });
  if (!answer.ok) throw new Error(`upload of ${title}: HTTP ${answer.status}`);
  return String(((await answer.json()) as { id: string | number }).id);
}

const cellTexts = (page: Page, rows: string) => page.locator(rows).evaluateAll((trs) => trs.map((tr) => [...tr.children].map((td) => td.textContent)));
const mediaIn = (page: Page, box: string) => page.locator(`${box} video, ${box} audio, ${box} img`).count();
const SHEET_ROWS = [["Désignation", "Qté", "Prix"], [QUOTED, "4", "1250"], [HOSTILE, "1", "10"]];

describe("document content in the viewers", () => {
  let app: App;
  afterEach(async () => {
    await app?.close();
  });

  it("shows a hostile workbook's cells as text in the document view, dark on the sheet's white", async () => {
    app = await startApp({ signIn: ADMIN });
    const id = await upload(app, "Stock hostile.xlsx", XLSX_TYPE, hostileWorkbook());
    await app.page.goto(`${app.appUrl}/dms/main/view/${id}`);
    const sheet = app.page.getByTestId("sheet-table");
    await sheet.locator("td").first().waitFor(slow);
    expect(await cellTexts(app.page, '[data-testid="sheet-table"] tr')).toEqual(SHEET_ROWS);
    expect(await mediaIn(app.page, '[data-testid="doc-viewer"]')).toBe(0);
    const [color, background] = await sheet.locator("td").first().evaluate((td) => {
      let paint = getComputedStyle(td).backgroundColor;
      for (let box: Element | null = td; box && paint === "rgba(0, 0, 0, 0)"; box = box.parentElement) paint = getComputedStyle(box).backgroundColor;
      return [getComputedStyle(td).color, paint];
    });
    expect(background).toBe("rgb(240, 253, 244)");
    expect(color).not.toBe("rgb(255, 255, 255)");
    expect(app.blockedRequests).toEqual([]);
  });

  it("draws a long sheet's rows near the view only, its columns as wide as their widest cell anywhere, and its last row at the end", async () => {
    const rows: (string | number)[][] = Array.from({ length: 1000 }, (_, r) => [`Ligne ${r}`, r, r * 2]);
    rows[900]![0] = "Une désignation bien plus longue que toutes les autres";
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), "Long");
    app = await startApp({ signIn: ADMIN });
    const id = await upload(app, "Long.xlsx", XLSX_TYPE, new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer));
    await app.page.goto(`${app.appUrl}/dms/main/view/${id}`);
    const drawn = app.page.locator('[data-testid="sheet-table"] tr[data-index]');
    const cell = (text: string) => app.page.locator('[data-testid="sheet-table"] tr[data-index] td', { hasText: text });
    await cell("Ligne 1").first().waitFor(slow);
    expect(await drawn.count()).toBeLessThan(100);
    const width = await cell("Ligne 1").first().evaluate((td) => td.getBoundingClientRect().width);
    const scrollTo = (fraction: number) => app.page.getByTestId("sheet-table").evaluate((sheet, f) => (sheet.parentElement!.scrollTop = f * sheet.parentElement!.scrollHeight), fraction);
    await scrollTo(0.9);
    const long = cell("Une désignation");
    await long.waitFor(slow);
    const [longWidth, fits] = await long.evaluate((td) => [td.getBoundingClientRect().width, td.scrollWidth <= td.clientWidth] as const);
    expect([longWidth, fits]).toEqual([width, true]);
    await scrollTo(1);
    await cell("Ligne 999").waitFor(slow);
    expect(await drawn.count()).toBeLessThan(100);
  });

  it("shows a hostile Word file's text as text", async () => {
    app = await startApp({ signIn: ADMIN });
    const id = await upload(app, "Lettre hostile.docx", DOCX_TYPE, hostileWord());
    await app.page.goto(`${app.appUrl}/dms/main/view/${id}`);
    const page = app.page.locator(".dms-doc-page");
    await page.locator("p").first().waitFor(slow);
    expect(await page.locator("p").first().textContent()).toBe(HOSTILE);
    expect(await mediaIn(app.page, ".dms-doc-page")).toBe(0);
    expect(app.blockedRequests).toEqual([]);
  });

  it("shows the file names of sound and other files dark on the viewer's white", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main/view/15" });
    const name = app.page.getByTestId("doc-viewer").locator("p").first();
    await name.waitFor(slow);
    expect(await name.evaluate((p) => getComputedStyle(p).color)).toBe("rgb(17, 24, 39)");
    await app.page.goto(`${app.appUrl}/dms/main/view/6`);
    await app.page.getByTestId("viewer-audio").waitFor(slow);
    expect(await app.page.getByTestId("doc-viewer").locator("p").first().evaluate((p) => getComputedStyle(p).color)).toBe("rgb(17, 24, 39)");
  });

  // On a busy machine the worker may reach its time limit before the cap: refused either way.
  it("refuses a Word file whose directory lies about its size with a message and the Download button", { timeout: 150_000 }, async () => {
    app = await startApp({ signIn: ADMIN });
    const id = await upload(app, "Rapport.docx", DOCX_TYPE, wordBomb());
    await app.page.goto(`${app.appUrl}/dms/main/view/${id}`);
    const viewer = app.page.getByTestId("doc-viewer");
    await viewer.getByText(/preview unavailable — (?:File too large to show here once unpacked|Failed to load file: it took too long)/).waitFor({ timeout: 120_000 });
    expect(await viewer.getByRole("button", { name: "Download" }).count()).toBe(1);
  });

  it("shows a hostile workbook's cells as text in the viewer window", async () => {
    app = await startApp({ page: "pici_n_pic.html", signIn: ADMIN });
    const id = await upload(app, "Stock hostile.xlsx", XLSX_TYPE, hostileWorkbook());
    await app.page.locator(".pip-empty", { hasText: "No documents" }).waitFor(slow);
    const doc = { id, clientId: "", clientName: "", title: "Stock hostile.xlsx", mimeType: XLSX_TYPE, thumb: null };
    await app.host.push("pip:load", { docs: [doc], currentId: id, token: app.host.store.get(KEYS.token), companyId: "1", baseUrl: `${app.sandbox.url}/api/v1`, clients: [] }, "PIP");
    await app.page.locator(".pip-xlsx-page td").first().waitFor(slow);
    expect(await cellTexts(app.page, ".pip-xlsx-page tr")).toEqual(SHEET_ROWS);
    expect(await mediaIn(app.page, ".pip-sheets")).toBe(0);
    expect(await app.page.locator(".pip-xlsx-page td").nth(3).evaluate((td) => getComputedStyle(td).color)).toBe("rgb(17, 24, 39)");
    expect(app.blockedRequests).toEqual([]);
  });
});
