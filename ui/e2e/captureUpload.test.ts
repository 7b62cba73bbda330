import JSZip from "jszip";
import type { Request } from "playwright-core";
import * as XLSX from "xlsx";
import { afterEach, describe, expect, it } from "vitest";
import { startApp, type App } from "./support/app";
import { typeDate } from "./support/dateField";
import { scannedPdf } from "./support/captureFixtures";
import { interceptRequests, jpegSize, partsOf } from "./support/multipart";

const ADMIN = { email: "admin@vesk.dz", password: "Admin2024!" };
const slow = { timeout: 20_000 };
const UPLOAD_PATH = "/api/v1/companies/1/dms/documents";
const UPLOAD_URL = new RegExp(`${UPLOAD_PATH}$`);

async function docx(paragraphs: string[]): Promise<Buffer> {
  const zip = new JSZip();
  zip.file("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>');
  zip.file("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>');
  const body = paragraphs.map((text) => `<w:p><w:r><w:t xml:space="preserve">${text}</w:t></w:r></w:p>`).join("");
  zip.file("word/document.xml", `<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${body}</w:body></w:document>`);
  return zip.generateAsync({ type: "nodebuffer" });
}

// 1 × 1 pictures: slide 2 shows the red one, listed first in the archive; slide 1 the blue one.
const RED_PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGO4IycHAALyARlzRAvLAAAAAElFTkSuQmCC";
const BLUE_PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGOQs7kDAAGyATf/cv8XAAAAAElFTkSuQmCC";

async function pptx(): Promise<Buffer> {
  const zip = new JSZip();
  const slide = (texts: string[], picture = false) =>
    `<p:sld xmlns:a="a" xmlns:p="p" xmlns:r="r"><a:tbl/>${texts.map((t) => `<a:t>${t}</a:t>`).join("")}${picture ? '<p:pic><p:blipFill><a:blip r:embed="rId2"/></p:blipFill></p:pic>' : ""}</p:sld>`;
  const rels = (target: string) => `<Relationships xmlns="x"><Relationship Id="rId1" Type="t/slideLayout" Target="../slideLayouts/slideLayout1.xml"/><Relationship Id="rId2" Type="t/image" Target="${target}"/></Relationships>`;
  zip.file("ppt/media/image1.png", Buffer.from(RED_PNG, "base64"));
  zip.file("ppt/media/image2.png", Buffer.from(BLUE_PNG, "base64"));
  zip.file("ppt/slides/slide10.xml", slide(["Ten"]));
  zip.file("ppt/slides/slide2.xml", slide(["Two", "R&amp;D &lt;2025&gt; &#x1F4C8;"], true));
  zip.file("ppt/slides/_rels/slide2.xml.rels", rels("../media/image1.png"));
  zip.file("ppt/slides/slide1.xml", slide(["Bilan 2025", "Chiffre d'affaires"], true));
  zip.file("ppt/slides/_rels/slide1.xml.rels", rels("../media/image2.png"));
  return zip.generateAsync({ type: "nodebuffer" });
}

function workbook(): Buffer {
  const book = XLSX.utils.book_new();
  for (const name of ["Ventes", "Achats", "TVA"]) XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([["Mois", "Montant"], ["Mars", "1200"]]), name);
  return XLSX.write(book, { type: "buffer", bookType: "xlsx" }) as Buffer;
}

describe("upload page", () => {
  let app: App | undefined;
  afterEach(async () => {
    await app?.close();
    app = undefined;
  });

  const choose = (current: App, name: string, mimeType: string, buffer: Buffer) => current.page.getByLabel("Choose a file").setInputFiles({ name, mimeType, buffer });
  const textOf = async (current: App) => {
    await current.page.getByRole("tab", { name: /OCR/ }).click();
    return current.page.getByTestId("extracted-text").textContent();
  };
  // Toasts go after a while; keep every text the page showed.
  const keepShownTexts = (current: App) =>
    current.page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { seen: string[] }).seen = seen;
      new MutationObserver(() => seen.push(document.body.innerText)).observe(document.body, { childList: true, subtree: true, characterData: true });
    });
  const wasShown = (current: App, text: string) => current.page.evaluate((wanted) => (window as unknown as { seen: string[] }).seen.some((shown) => shown.includes(wanted)), text);

  it("reads a Word file, saves it with previews of its rendered page, and goes to the library", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    await interceptRequests(app.page, UPLOAD_URL);
    const uploads: Request[] = [];
    app.page.on("request", (request) => {
      if (request.method() === "POST" && new URL(request.url()).pathname === UPLOAD_PATH) uploads.push(request);
    });
    await choose(app, "note-interne.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", await docx(["Note interne", "Réunion du comité à Oran"]));
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), slow).toBe(1);
    // each paragraph on its own line, not run into the next
    expect(await textOf(app)).toMatch(/^Note interne\n+Réunion du comité à Oran/);
    await app.page.getByRole("tab", { name: /Fields/ }).click();
    await typeDate(app.page, "Date", "14/03/2026");
    await app.page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => app!.page.evaluate(() => location.pathname), slow).toBe("/dms/main");
    expect(uploads).toHaveLength(1);
    const parts = partsOf(uploads[0]);
    expect(parts.get("file")?.filename).toBe("note-interne.docx");
    expect(JSON.parse(parts.get("custom_fields")!.text)).toMatchObject({ date: "2026-03-14" });
    // the previews come from the rendered page (1588 pixels wide), not from a drawn card
    expect(jpegSize(parts.get("preview_xl")!)).toEqual({ width: 1588, height: 2246 });
    expect(parts.get("thumb_b64")?.text).toMatch(/^data:image\/png;base64,/);
    expect(app.blockedRequests).toEqual([]);
  });

  it("sends the kind of a file whose name has no extension from its MIME type, not its whole name", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    await interceptRequests(app.page, UPLOAD_URL);
    const uploads: Request[] = [];
    app.page.on("request", (request) => {
      if (request.method() === "POST" && new URL(request.url()).pathname === UPLOAD_PATH) uploads.push(request);
    });
    await choose(app, "Facture Sonelgaz mars", "application/pdf", Buffer.from("%PDF-1.4 broken"));
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), slow).toBe(1);
    await app.page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => app!.page.evaluate(() => location.pathname), slow).toBe("/dms/main");
    const parts = partsOf(uploads[0]!);
    expect([parts.get("title")?.text, parts.get("doc_type")?.text]).toEqual(["Facture Sonelgaz mars", "pdf"]);
  });

  it.each([
    ["a legacy Word file", "ancien.doc", "application/msword", () => Buffer.from("not a zip at all"), "W"],
    ["a PDF that cannot be opened", "abime.pdf", "application/pdf", () => Buffer.from("%PDF-1.4 broken"), "PDF"],
    ["a workbook of three sheets", "budget.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", workbook, "3 pages"],
    ["a presentation with slide10", "bilan.pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation", null, "3 pages"],
  ] as const)("reads %s", async (_name, fileName, mime, make, expected) => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    await choose(app, fileName, mime, make ? make() : await pptx());
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), slow).toBe(1);
    const text = (await textOf(app)) ?? "";
    if (expected === "W" || expected === "PDF") {
      expect(text).toBe("—");
      expect(await app.page.getByAltText("First page").getAttribute("src")).toContain(encodeURIComponent(`>${expected}<`));
      // still saved as it is
      await app.page.getByRole("button", { name: "Save", exact: true }).click();
      await expect.poll(() => app!.page.evaluate(() => location.pathname), slow).toBe("/dms/main");
    } else {
      await app.page.getByRole("tab", { name: /Metadata/ }).click();
      expect(await app.page.getByText(expected).count()).toBe(1);
    }
    if (fileName.endsWith(".xlsx")) expect(text.match(/--- Sheet: /g)).toHaveLength(3);
    if (fileName.endsWith(".pptx")) expect(text.indexOf("--- Slide 1 ---\n\nBilan 2025 Chiffre d'affaires")).toBe(0);
    if (fileName.endsWith(".pptx")) {
      expect(text).toMatch(/--- Slide 2 ---\n\nTwo R&D <2025> 📈\n\n--- Slide 3 ---\n\nTen$/);
      // Slide 1's picture is drawn under its title, 480 page units square from (56, 110), at 2 pixels a unit.
      const [red, , blue] = await app.page.getByAltText("First page").evaluate(async (img: HTMLImageElement) => {
        await img.decode();
        const canvas = document.createElement("canvas");
        canvas.width = img.naturalWidth;
        canvas.height = img.naturalHeight;
        const ctx = canvas.getContext("2d")!;
        ctx.drawImage(img, 0, 0);
        return [...ctx.getImageData(2 * 296, 2 * 350, 1, 1).data];
      });
      expect(blue).toBeGreaterThan(150);
      expect(red).toBeLessThan(100);
    }
  });

  it("recognises the first ten pages of a scanned PDF, drawn away from the page's thread, and notes the rest", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    // The widest canvas the page's own thread draws on.
    await app.page.evaluate(() => {
      const shown = window as unknown as { widest: number };
      shown.widest = 0;
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, ...args: Parameters<typeof getContext>) {
        shown.widest = Math.max(shown.widest, this.width);
        return getContext.apply(this, args);
      } as typeof getContext;
    });
    await choose(app, "releve-scanne.pdf", "application/pdf", scannedPdf(12));
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), { timeout: 90_000 }).toBe(1);
    const text = (await textOf(app)) ?? "";
    expect(text.match(/--- Page \d+ ---/g)).toHaveLength(10);
    expect(text).toContain("--- Page 10 ---");
    expect(text.endsWith("[truncated — 2 more pages]")).toBe(true);
    await app.page.getByRole("tab", { name: /Metadata/ }).click();
    expect(await app.page.getByText("12 pages").count()).toBe(1);
    // Pages are drawn at 2 pixels a point (1190 wide) for the recogniser; the first one is shown.
    expect(await app.page.evaluate(() => (window as unknown as { widest: number }).widest)).toBeLessThan(1190);
    expect(await app.page.getByAltText("First page").getAttribute("src")).toMatch(/^data:image\/jpeg;base64,/);
  }, 120_000);

  it("starts PDF.js's worker and the page-picture workers while the page is idle and reads PDF after PDF with them", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/main" });
    // The page's PDF.js worker and the two page-picture workers (each starts a PDF.js worker of its
    // own, which the browser does not report to the page's context).
    const started = { pdfjs: 1, pictures: 2 };
    const loads = { pdfjs: 0, pictures: 0 };
    await interceptRequests(app.context, /pdf\.worker|pagePictures\.worker/);
    app.context.on("request", (request) => {
      if (/pdf\.worker/.test(request.url())) loads.pdfjs += 1;
      if (/pagePictures\.worker/.test(request.url())) loads.pictures += 1;
    });
    const page = await app.openWindow("index.html", "/dms/upload");
    await expect.poll(() => loads, slow).toEqual(started);
    for (const pages of [1, 2]) {
      await page.getByLabel("Choose a file").setInputFiles({ name: `releve-${pages}.pdf`, mimeType: "application/pdf", buffer: scannedPdf(pages) });
      await page.getByRole("tab", { name: /OCR/ }).click({ timeout: 90_000 });
      await expect.poll(() => page.getByTestId("extracted-text").textContent(), { timeout: 90_000 }).toContain(`--- Page ${pages} ---`);
    }
    expect(loads).toEqual(started);
  }, 200_000);

  it("goes on without text while the language data cannot load, and reads the page once it can", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const photo = await app.page.evaluate(async () => {
      await document.fonts.ready;
      const canvas = document.createElement("canvas");
      canvas.width = 1200;
      canvas.height = 160;
      const ctx = canvas.getContext("2d")!;
      ctx.fillStyle = "#fff";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.fillStyle = "#111";
      ctx.font = "48px 'DejaVu Sans', sans-serif";
      ctx.fillText("Facture 2024-117 Oran", 40, 100);
      return canvas.toDataURL("image/png").split(",")[1];
    });
    await app.context.route("**/vendor/ocr/lang/**", (route) => route.abort());
    await keepShownTexts(app);
    await choose(app, "recu.png", "image/png", Buffer.from(photo, "base64"));
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), { timeout: 60_000 }).toBe(1);
    expect(await wasShown(app, "OCR failed — check your connection.")).toBe(true);
    expect(await textOf(app)).toBe("—");

    await app.context.unroute("**/vendor/ocr/lang/**");
    await app.page.getByRole("button", { name: "Re-run OCR" }).click();
    await expect.poll(() => app!.page.getByTestId("extracted-text").textContent(), { timeout: 60_000 }).toContain("Facture 2024-117");
    expect(app.pageErrors).toEqual([]);
  }, 120_000);

  it("refuses a file the settings do not allow, and keeps only the last of two files", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    await app.page.evaluate(() => localStorage.setItem("dms_settings_v1", JSON.stringify({ allowedExts: ["txt", "docx"], maxSizeMb: 100 })));
    await app.page.reload();
    await app.page.getByTestId("drop-zone").waitFor();
    await keepShownTexts(app);
    await choose(app, "photo.exe", "application/octet-stream", Buffer.from("MZ"));
    await expect.poll(() => wasShown(app!, 'File type ".exe" is not allowed by DMS settings'), slow).toBe(true);
    await expect.poll(() => app!.page.getByTestId("drop-zone").count()).toBe(1);

    await choose(app, "premier.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", await docx(["Premier fichier"]));
    await choose(app, "second.txt", "text/plain", Buffer.from("Second fichier\nligne deux"));
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), slow).toBe(1);
    await expect.poll(() => textOf(app!), slow).toContain("Second fichier");
    await app.page.getByRole("tab", { name: /Fields/ }).click();
    expect(await app.page.getByLabel("Title").inputValue()).toBe("second");
  });

  it("refuses a file over the server's limit before sending anything, with the limit in the message", async () => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    const sent: string[] = [];
    app.page.on("request", (request) => {
      if (request.method() === "POST") sent.push(new URL(request.url()).pathname);
    });
    const big = Buffer.alloc(21 * 1024 * 1024, " ");
    big.write("%PDF-1.4\n");
    await choose(app, "releve-annuel.pdf", "application/pdf", big);
    await expect.poll(() => app!.page.getByRole("alert").textContent(), slow).toBe("File too large (max 20 MB)");
    expect(await app.page.getByTestId("drop-zone").count()).toBe(1);
    expect(sent).toEqual([]);
  });

  it.each([
    ["answered 413", (current: App) => failNextUpload(current, 413), "File too large (max 20 MB)"],
    ["reset", (current: App) => current.page.route(UPLOAD_URL, (route) => route.abort("connectionreset"), { times: 1 }), "The connection failed before the server answered the upload. It may have been saved: saving again first looks for it in the library."],
  ] as const)("ends a save whose upload is %s with a message, keeps the file, and saves it on a second try", async (_case, fail, message) => {
    app = await startApp({ signIn: ADMIN, path: "/dms/upload" });
    await choose(app, "bordereau.txt", "text/plain", Buffer.from("Bordereau de versement 12"));
    await expect.poll(() => app!.page.getByRole("heading", { name: "Upload Document" }).count(), slow).toBe(1);
    await fail(app);
    const save = app.page.getByRole("button", { name: "Save", exact: true });
    await save.click();
    await expect.poll(() => app!.page.getByRole("alert").textContent(), slow).toBe(message);
    expect(await save.isEnabled()).toBe(true);
    expect(await app.page.getByText("Saving…").count()).toBe(0);
    expect(await app.page.getByText("bordereau.txt").count()).toBeGreaterThan(0);
    await save.click();
    await expect.poll(() => app!.page.evaluate(() => location.pathname), slow).toBe("/dms/main");
  });
});

function failNextUpload(current: App, status: number) {
  return fetch(`${current.sandbox.url}/__sandbox/scenario`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ fail_next: { method: "POST", path: UPLOAD_PATH, status } }),
  });
}
