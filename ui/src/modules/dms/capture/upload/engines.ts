// The readers of the upload page: each draws the file's first page and extracts its text.
import { readWordHtml } from "../../lib/documentWorker";
import { drawPagePictures, type PagePicture } from "../../lib/pagePictures";
import { openPdf } from "../../lib/pdfjs";
import { unpackEntries } from "../../lib/rawLimits";
import { sanitizeHtml } from "../../lib/sanitizeHtml";
import { recognizeText } from "../ocr/recognizeText";
import { decodeImage, makeCanvas, withObjectUrl } from "../previews/canvasImages";
import { finishEngineResult, metadataOf, PAGE_HEIGHT, PAGE_WIDTH, tinyPreview, unavailableResult, whitePage, type EngineResult } from "./enginePage";
import { cutAt, fitCell, fitLine, normaliseSpaces, OCR_PDF_PAGE_LIMIT, pagesText, pdfHasTextLayer, sheetsText, slideEntries, slideRuns, slidesText } from "./extractedText";
import { pickEngine } from "./pickEngine";
import { scannedPagesText } from "./recognisedText";
import { relationshipsOf, slidePictureNames } from "./slidePicture";
import { readSheetRows } from "./sheetRows";
import { COLOURS, FONTS } from "../../../../kit/tokens";

/** Whether the page still wants this file's result; a replaced file's work stops early. */
export type StillCurrent = () => boolean;

export class UnreadableFileError extends Error {}

const MAX_SLIDE_XML = 20 * 1024 * 1024;
const SCAN_JPEG_QUALITY = 0.9;
const SCAN_PIXELS_PER_POINT = 2;
const MAX_SLIDE_MEDIA = 50 * 1024 * 1024;
/** The pages a scan's reading asks for before its page count is known; the workers skip those past its end. */
const SCANNED_PAGES = Array.from({ length: OCR_PDF_PAGE_LIMIT }, (_, i) => i + 1);

const readAsDataUrl = (file: Blob) =>
  new Promise<string>((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("the file could not be read"));
    reader.readAsDataURL(file);
  });

export async function imageEngine(file: File): Promise<EngineResult> {
  let dataUrl: string;
  let image: HTMLImageElement;
  try {
    dataUrl = await readAsDataUrl(file);
    image = await decodeImage(dataUrl);
  } catch (error) {
    throw new UnreadableFileError(String(error));
  }
  const read = await recognizeText(dataUrl).then(
    (result) => ({ ocrText: result.text }),
    (error: unknown) => (console.warn("[engine/image] OCR failed:", error), { ocrText: "", ocrFailed: {} }),
  );
  return { previewFull: dataUrl, preview: tinyPreview(image), ...read, textFrom: "ocr", metadata: metadataOf(file, { dimensions: { width: image.naturalWidth, height: image.naturalHeight } }) };
}

export async function pdfEngine(file: File, stillCurrent: StillCurrent): Promise<EngineResult> {
  // A scan's pages are drawn and encoded in the page-picture workers from the file's arrival, beside
  // the text check here, each next one while the recogniser reads the one before; the first page's
  // picture is the preview too. A PDF with text stops them.
  const pictures = drawPagePictures(file, SCANNED_PAGES, { scale: SCAN_PIXELS_PER_POINT, quality: SCAN_JPEG_QUALITY });
  let pdf;
  try {
    pdf = await openPdf(await file.arrayBuffer());
  } catch (error) {
    pictures.stop();
    throw new UnreadableFileError(String(error));
  }
  const pageCount = pdf.pageCount;
  try {
    const open = pdf;
    // Every page's text asked at once: the document's worker answers them back to back.
    const numbers = Array.from({ length: pageCount }, (_, i) => i + 1);
    const layer = (await Promise.all(numbers.map((n) => open.pageText(n)))).map(normaliseSpaces);
    if (pdfHasTextLayer(layer)) {
      pictures.stop();
      const canvas = makeCanvas(1, 1);
      await open.renderPage(1, canvas, 1.5 / (globalThis.devicePixelRatio || 1));
      return finishEngineResult(canvas, file, { pageCount, ocrText: pagesText(layer) });
    }

    const first = await pictures.next();
    if (!first?.pixels) throw new Error("the first page was not drawn");
    const read: string[] = [];
    let failedPage: number | null = null;
    for (let page: PagePicture | null = first; page && stillCurrent() && failedPage === null; page = await pictures.next()) {
      // A page that fails ends the reading (a recogniser that cannot be made fails every page
      // alike); the pages read before it are kept.
      const text = await recognizeText(page.jpeg).then(
        (r) => r.text,
        () => null,
      );
      if (text === null) failedPage = page.page;
      else read.push(text);
    }
    const shown = { previewFull: await readAsDataUrl(first.jpeg), preview: tinyPreview(first.pixels) };
    first.pixels.close();
    const failure = failedPage === null ? {} : { ocrFailed: { page: failedPage } };
    return { ...shown, ocrText: scannedPagesText(read, pageCount, failedPage), textFrom: "ocr", ...failure, metadata: metadataOf(file, { pageCount }) };
  } catch (error) {
    throw new UnreadableFileError(String(error));
  } finally {
    pictures.stop();
    await pdf.close().catch(() => undefined);
  }
}

export async function textEngine(file: File): Promise<EngineResult> {
  try {
    const text = await file.text();
    const lines = text.split(/\r?\n/).slice(0, 80);
    const { canvas, ctx } = await whitePage();
    ctx.textBaseline = "top";
    ctx.fillStyle = COLOURS.ink;
    ctx.font = `700 18px ${FONTS.display}`;
    ctx.fillText(file.name, 48, 36);
    ctx.font = `13px ${FONTS.monoLight}`;
    const measure = (t: string) => ctx.measureText(t).width;
    for (let i = 0, y = 78; i < lines.length && y <= 1099; i++, y += 18) {
      ctx.fillStyle = COLOURS.faint;
      ctx.fillText(String(i + 1).padStart(3, " "), 48, y);
      ctx.fillStyle = COLOURS.grey800;
      ctx.fillText(fitLine(lines[i].replace(/\t/g, "  "), 698, measure), 96, y);
    }
    return finishEngineResult(canvas, file, { pageCount: 1, ocrText: cutAt(text, 5000) });
  } catch (error) {
    console.warn("[engine/text] read failed:", error);
    return unavailableResult(file, "TXT", file.type || "text/plain");
  }
}

export async function wordEngine(file: File): Promise<EngineResult> {
  const box = document.createElement("div");
  try {
    const html = sanitizeHtml(await readWordHtml(await file.arrayBuffer()));
    Object.assign(box.style, {
      position: "fixed",
      left: "-10000px",
      top: "0",
      width: `${PAGE_WIDTH}px`,
      minHeight: `${PAGE_HEIGHT}px`,
      boxSizing: "border-box",
      padding: "48px 56px",
      background: COLOURS.surface,
      color: COLOURS.ink,
      font: `12px/1.55 ${FONTS.display}`,
      overflow: "hidden",
    });
    if (html.trim()) box.innerHTML = html;
    else box.innerHTML = `<p style="color:${COLOURS.faint}">(empty document)</p>`;
    document.body.appendChild(box);
    const { default: html2canvas } = await import("html2canvas");
    const canvas = await html2canvas(box, { scale: 2, backgroundColor: COLOURS.surface, windowWidth: PAGE_WIDTH, windowHeight: PAGE_HEIGHT, height: PAGE_HEIGHT, logging: false });
    // The laid-out text: paragraphs and line breaks stay apart, where textContent runs them together.
    return finishEngineResult(canvas, file, { pageCount: 1, ocrText: cutAt(box.innerText, 5000) });
  } catch (error) {
    console.warn("[engine/word] parse failed:", error);
    return unavailableResult(file, "W");
  } finally {
    box.remove();
  }
}

export async function excelEngine(file: File): Promise<EngineResult> {
  try {
    const sheets = await readSheetRows(await file.arrayBuffer());
    if (sheets.length === 0) throw new Error("no sheets");
    const rows = sheets[0].rows.slice(0, 30);
    const p = Math.min(10, Math.max(1, ...rows.map((row) => row.length)));
    const { canvas, ctx } = await whitePage();
    ctx.fillStyle = COLOURS.green600;
    ctx.fillRect(0, 0, PAGE_WIDTH, 52);
    ctx.fillStyle = "rgba(255,255,255,.18)";
    ctx.fillRect(16, 10, 32, 32);
    ctx.fillStyle = COLOURS.surface;
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    ctx.font = "bold 15px sans-serif";
    ctx.fillText("XLS", 32, 26);
    ctx.textAlign = "left";
    ctx.font = `bold 15px ${FONTS.display}`;
    ctx.fillText(file.name.length > 55 ? `${cutAt(file.name, 54)}…` : file.name, 58, 20);
    ctx.font = `11px ${FONTS.monoLight}`;
    ctx.fillStyle = "rgba(255,255,255,.8)";
    ctx.fillText(sheets[0].name, 58, 38);
    if (sheets.length > 1) {
      ctx.font = `bold 9px ${FONTS.monoLight}`;
      const pill = `${sheets.length} sheets`;
      const w = ctx.measureText(pill).width + 12;
      ctx.fillStyle = "rgba(255,255,255,.2)";
      ctx.beginPath();
      ctx.roundRect(PAGE_WIDTH - 16 - w, 16, w, 20, 4);
      ctx.fill();
      ctx.fillStyle = COLOURS.surface;
      ctx.textAlign = "center";
      ctx.fillText(pill, PAGE_WIDTH - 16 - w / 2, 26);
      ctx.textAlign = "left";
    }
    const left = 16;
    const top = 64;
    const col = Math.floor(734 / p);
    ctx.fillStyle = COLOURS.green50;
    ctx.fillRect(left, top, 762, 22);
    ctx.fillStyle = COLOURS.muted;
    ctx.font = `8px ${FONTS.monoLight}`;
    ctx.textAlign = "center";
    ctx.fillText("#", left + 14, top + 11);
    for (let c = 0; c < p; c++) ctx.fillText(String.fromCharCode(65 + c), left + 28 + c * col + col / 2, top + 11);
    ctx.textAlign = "left";
    let y = top + 22;
    let drawn = 0;
    rows.forEach((row, r) => {
      if (y + 24 > 1107) return;
      ctx.fillStyle = r === 0 ? COLOURS.green100 : r % 2 === 1 ? COLOURS.surface : COLOURS.green50;
      ctx.fillRect(left, y, 762, 24);
      ctx.fillStyle = COLOURS.muted;
      ctx.font = `8px ${FONTS.monoLight}`;
      ctx.fillText(String(r + 1), left + 6, y + 12);
      ctx.font = `${r === 0 ? "bold " : ""}9px ${FONTS.monoLight}`;
      ctx.fillStyle = r === 0 ? COLOURS.green800 : COLOURS.text;
      const measure = (t: string) => ctx.measureText(t).width;
      for (let c = 0; c < p; c++) ctx.fillText(fitCell(row[c] ?? "", col - 8, measure), left + 28 + c * col + 4, y + 12);
      ctx.fillStyle = r === 0 ? COLOURS.green300 : COLOURS.border;
      ctx.fillRect(left, y + 24 - (r === 0 ? 1.5 : 0.5), 762, r === 0 ? 1.5 : 0.5);
      y += 24;
      drawn += 1;
    });
    ctx.strokeStyle = COLOURS.green300;
    ctx.lineWidth = 1.5;
    ctx.strokeRect(left, top, 762, Math.min(1043, 22 + drawn * 24));
    return finishEngineResult(canvas, file, { pageCount: sheets.length, ocrText: sheetsText(sheets) });
  } catch (error) {
    console.warn("[engine/excel] parse failed:", error);
    return unavailableResult(file, "XLSX");
  }
}

const SLIDE_MEDIA = /^ppt\/media\/.*\.(png|jpe?g)$/i;
const SLIDE_RELATIONSHIPS = /^ppt\/slides\/_rels\/slide\d+\.xml\.rels$/;

export async function powerpointEngine(file: File): Promise<EngineResult> {
  try {
    // Inflated under the archive cap, so sizes are the bytes produced, not what the archive declares.
    const entries = unpackEntries(new Uint8Array(await file.arrayBuffer()), (name) => slideEntries([name]).length > 0 || SLIDE_RELATIONSHIPS.test(name) || SLIDE_MEDIA.test(name));
    const names = slideEntries([...entries.keys()]).filter((name) => entries.get(name)!.length <= MAX_SLIDE_XML);
    if (names.length === 0) throw new Error("no slides");
    const text = new TextDecoder();
    const slides = names.map((name) => slideRuns(text.decode(entries.get(name))));
    const [first] = names;
    const rels = entries.get(relationshipsOf(first));
    const shown = rels ? slidePictureNames(first, text.decode(entries.get(first)), text.decode(rels)) : [];
    const pictureName = shown.find((name) => SLIDE_MEDIA.test(name) && (entries.get(name)?.length ?? Infinity) <= MAX_SLIDE_MEDIA);
    const media = pictureName ? ([pictureName, entries.get(pictureName)!] as const) : null;
    const { canvas, ctx } = await whitePage();
    ctx.textBaseline = "top";
    ctx.fillStyle = COLOURS.ink;
    ctx.font = `700 32px ${FONTS.display}`;
    ctx.fillText(cutAt(slides[0][0] ?? file.name, 80), 56, 48, 682);
    let y = 110;
    if (media) {
      try {
        const [name, data] = media;
        const picture = await withObjectUrl(new Blob([data as BlobPart], { type: /\.png$/i.test(name) ? "image/png" : "image/jpeg" }), decodeImage);
        const s = Math.min(682 / picture.naturalWidth, 480 / picture.naturalHeight);
        ctx.drawImage(picture, 56, y, picture.naturalWidth * s, picture.naturalHeight * s);
        y += picture.naturalHeight * s + 24;
      } catch {
        // a picture that does not decode is left out
      }
    }
    ctx.fillStyle = COLOURS.grey700;
    ctx.font = `14px ${FONTS.display}`;
    for (const run of slides[0].slice(1, 30)) {
      if (y > 1083) break;
      ctx.fillText(run.length > 90 ? `${cutAt(run, 87)}…` : run, 56, y, 682);
      y += 22;
    }
    return finishEngineResult(canvas, file, { pageCount: slides.length, ocrText: slidesText(slides) });
  } catch (error) {
    console.warn("[engine/powerpoint] parse failed:", error);
    return unavailableResult(file, "PPT");
  }
}

/** Never fails: an image or PDF that cannot be read comes back as its grey page, marked unreadable. */
export async function runEngine(file: File, stillCurrent: StillCurrent): Promise<{ result: EngineResult; unreadable: boolean }> {
  const kind = pickEngine(file.type, file.name);
  try {
    switch (kind) {
      case "image":
        return { result: await imageEngine(file), unreadable: false };
      case "pdf":
        return { result: await pdfEngine(file, stillCurrent), unreadable: false };
      case "text":
        return { result: await textEngine(file), unreadable: false };
      case "word":
        return { result: await wordEngine(file), unreadable: false };
      case "excel":
        return { result: await excelEngine(file), unreadable: false };
      case "powerpoint":
        return { result: await powerpointEngine(file), unreadable: false };
      case "none":
        return { result: unavailableResult(file, "?", file.type || "unknown"), unreadable: false };
    }
  } catch (error) {
    console.error("Engine error:", error);
    return { result: unavailableResult(file, kind === "pdf" ? "PDF" : "IMG"), unreadable: true };
  }
}
