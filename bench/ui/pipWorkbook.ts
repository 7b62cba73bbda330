// Viewer window, a 5,000-row, 10-column workbook: a press on "next" until the sheet's table is
// drawn (fetch, the document worker's reading into cell values, the cells drawn as text), against
// SheetJS reading the same bytes and writing `sheet_to_html` on the page's main thread alone, into
// the same page.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import type { Page } from "playwright-core";
import type { App } from "../../ui/e2e/support/app";
import { KEYS } from "../../ui/e2e/support/host/credentialStore";
import { alternate } from "./alternate";
import { arm, result, settle } from "./benchApp";
import type { Comparison } from "./stats";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const COMPANY = "1";
const ROWS = 5000;
const COLUMNS = 10;
const MIME = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
// The build the document worker reads with, served from the page's own origin: the page's content
// policy runs only scripts of its origin.
const SHEETJS = createRequire(join(import.meta.dirname, "../../ui/package.json")).resolve("@e965/xlsx/dist/xlsx.full.min.js");
const SHEETJS_PATH = "/__bench/xlsx.full.min.js";

/** Made in the page by the SheetJS the baseline uses: a header row and then rows of dates, labels
 * and amounts, like a long ledger export; uploaded under each title. */
function uploadWorkbooks(page: Page, upload: { url: string; token: string; titles: string[] }): Promise<string[]> {
  return page.evaluate(
    async ({ url, token, titles, rows, mime }) => {
      const sheetjs = (window as unknown as { XLSX: typeof import("@e965/xlsx") }).XLSX;
      const header = ["Date", "Pièce", "Compte", "Libellé", "Tiers", "Débit", "Crédit", "Solde", "Lettrage", "Note"];
      const table: (string | number)[][] = [header];
      for (let n = 1; n < rows; n++) {
        const day = String((n % 28) + 1).padStart(2, "0");
        table.push([`2026-03-${day}`, `FA-${n}`, 401000 + (n % 40), `Achat fournitures ${n}`, `Fournisseur ${n % 60}`, n * 13.5, 0, n * 13.5, n % 7 === 0 ? "A" : "", "-"]);
      }
      const book = sheetjs.utils.book_new();
      sheetjs.utils.book_append_sheet(book, sheetjs.utils.aoa_to_sheet(table), "Grand livre");
      const bytes = sheetjs.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer;
      const ids: string[] = [];
      for (const title of titles) {
        const form = new FormData();
        form.append("title", title);
        form.append("doc_type", "report");
        form.append("file", new Blob([bytes], { type: mime }), title);
        const answer = await fetch(url, { method: "POST", headers: { Authorization: `Bearer ${token}` }, body: form });
        if (!answer.ok) throw new Error(`upload of ${title}: HTTP ${answer.status}`);
        ids.push(String(((await answer.json()) as { id: string }).id));
      }
      return ids;
    },
    { ...upload, rows: ROWS, mime: MIME },
  );
}

const lastRow = `.pip-xlsx-page tr:nth-child(${ROWS})`;

// The viewer's bar slides out of the window a while after the pointer last moved, which a long
// baseline run outlasts: the pointer moves over the window first, as a user's does before a press
// (the press itself leaves it on the button, so this is always a move).
async function showBar(page: Page): Promise<void> {
  const { width, height } = page.viewportSize()!;
  await page.mouse.move(width / 2, height / 2);
  await page.locator(".pip-bar-shown").waitFor();
}

async function pressNext(page: Page, title: string): Promise<number> {
  await showBar(page);
  await arm(page, {
    trigger: { kind: "click", selector: '.pip-bar button[aria-label="Next"]' },
    until: [{ selector: '[data-testid="pip-title"]', text: title }, { selector: lastRow }],
    timeoutMs: 30_000,
  });
  await page.locator('.pip-bar button[aria-label="Next"]').click();
  return result(page);
}

function mainThread(page: Page, url: string, token: string): Promise<number> {
  return page.evaluate(
    async ([address, bearer, rows]) => {
      const sheetjs = (window as unknown as { XLSX: typeof import("@e965/xlsx") }).XLSX;
      const start = performance.now();
      const response = await fetch(address, { headers: { Authorization: `Bearer ${bearer}` } });
      const book = sheetjs.read(new Uint8Array(await response.arrayBuffer()), { type: "array" });
      const box = document.createElement("div");
      box.innerHTML = sheetjs.utils.sheet_to_html(book.Sheets[book.SheetNames[0]!]!);
      document.body.append(box);
      if (box.querySelectorAll("tr").length !== rows) throw new Error("the bare table is short");
      void document.body.getBoundingClientRect();
      const ms = performance.now() - start;
      box.remove();
      return ms;
    },
    [url, token, ROWS] as const,
  );
}

export async function pipWorkbook(app: App, runs: number, warmups: number): Promise<Comparison> {
  await app.host.signIn(ADMIN.email, ADMIN.password, COMPANY);
  const token = app.host.store.get(KEYS.token)!;
  const titles = ["Grand livre A.xlsx", "Grand livre B.xlsx"];
  await app.context.route(`${app.appUrl}${SHEETJS_PATH}`, (route) => route.fulfill({ contentType: "text/javascript", body: readFileSync(SHEETJS) }));
  const page = await app.openWindow("pici_n_pic.html");
  await page.addScriptTag({ url: SHEETJS_PATH });
  await page.locator(".pip-empty").waitFor();
  const ids = await uploadWorkbooks(page, { url: `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents`, token, titles });
  const doc = (i: number) => ({ id: ids[i]!, clientId: "", clientName: "", title: titles[i]!, mimeType: MIME, thumb: null });
  await app.host.push("pip:load", { docs: [doc(0), doc(1)], currentId: ids[0], token, companyId: COMPANY, baseUrl: "", clients: [] }, "PIP");
  await page.locator(lastRow).waitFor({ state: "attached", timeout: 30_000 });
  await settle(page);
  const raw = (id: string) => `${app.sandbox.url}/api/v1/companies/${COMPANY}/dms/documents/${id}/raw?size=full`;
  let shown = 0;
  let bare = 0;
  const samples = await alternate(
    runs,
    warmups,
    async () => {
      shown = 1 - shown;
      return [await pressNext(page, titles[shown]!)];
    },
    async () => {
      bare = 1 - bare;
      return [await mainThread(page, raw(ids[bare]!), token)];
    },
  );
  await page.close();
  return {
    name: `Viewer window: a ${ROWS.toLocaleString("en")} × ${COLUMNS} workbook`,
    measured: { label: "press on next to the sheet's table drawn", samples: samples.measured },
    baseline: { label: "SheetJS read + sheet_to_html on the main thread, same bytes", samples: samples.baseline },
    target: 2,
  };
}
