import { linkValidity } from "../../src/modules/dms/components/shareLink";
import { checkedDownloadAddress, downloadFileName } from "../../src/modules/dms/lib/downloadAddress";
import { imageSource } from "../../src/modules/dms/lib/imageSource";
import { filtersFromQuery, libraryKey, queryFromFilters } from "../../src/modules/dms/lib/libraryQuery";
import { CARD_ORIGINAL_MAX_BYTES, cardRead, previewSizeFor } from "../../src/modules/dms/lib/previewSize";

const MIB = 1024 * 1024;
import { CANVAS_PICTURE_BYTES, cutText, drawsOnCanvas, MAX_TEXT_BYTES, officeInlineKind, textPreview, viewerKind } from "../../src/modules/dms/lib/viewerKinds";
import { makeMainTag, removeMainTag, titleToCommit } from "../../src/modules/dms/lib/viewRules";
import { toggleFit, zoomIn, zoomLabel, zoomOut } from "../../src/modules/dms/lib/zoom";

describe("viewer kinds", () => {
  it.each([
    ["text/csv", "releve.csv", "text"],
    ["application/vnd.oasis.opendocument.spreadsheet", "budget.ods", "office"],
    ["", "rapport.pdf", "other"],
    ["text/html", "page.html", "text"],
    ["image/svg+xml", "logo.svg", "image"],
    ["application/octet-stream", "script.ps1", "text"],
    ["application/zip", "a.zip", "other"],
    ["video/webm", "v.webm", "video"],
  ])("%j %j → %s", (mime, name, kind) => expect(viewerKind(mime, name)).toBe(kind));

  it.each([
    ["application/msword", "old.doc", "docx"],
    ["", "sheet.XLS", "xlsx"],
    ["application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "x", "xlsx"],
    ["application/vnd.oasis.opendocument.spreadsheet", "budget.ods", "unsupported"],
    ["application/vnd.ms-powerpoint", "deck.ppt", "unsupported"],
  ])("inline kind of %j %j is %s", (mime, name, kind) => expect(officeInlineKind(mime, name)).toBe(kind));

  it.each([
    ["image/png", CANVAS_PICTURE_BYTES + 1, true],
    ["IMAGE/JPEG", 300_000_000, true],
    ["image/webp", 300_000_000, true],
    ["image/bmp", 300_000_000, true],
    ["image/png", CANVAS_PICTURE_BYTES, false],
    ["image/svg+xml", 300_000_000, false],
    ["image/gif", 300_000_000, false],
    ["", 300_000_000, false],
  ])("a %j picture of %d bytes on a canvas: %s", (mime, bytes, canvas) => expect(drawsOnCanvas(mime, bytes)).toBe(canvas));

  it("cuts a long text at 200,000 characters and marks the cut", () => {
    const cut = cutText("a".repeat(250_000));
    expect(cut).toHaveLength(200_002);
    expect(cut.endsWith("\n…")).toBe(true);
    expect(cutText("short")).toBe("short");
  });

  it.each([
    ["a short file whole", "Date;Montant\n", "Date;Montant\n"],
    ["the start of a file far past the characters shown", "é".repeat(MAX_TEXT_BYTES), `${"é".repeat(200_000)}\n…`],
    ["a file of four-byte characters cut inside one, still marked cut", `${"😀".repeat(MAX_TEXT_BYTES / 4 - 1)}ab😀`, `${"😀".repeat(100_000)}\n…`],
  ])("previews %s", async (_case, text, shown) => {
    const file = new Blob([text]);
    const read = vi.spyOn(file, "slice");
    expect(await textPreview(file)).toBe(shown);
    expect(read).toHaveBeenCalledWith(0, MAX_TEXT_BYTES);
  });
});

describe("zoom", () => {
  it.each([
    ["out from 0.5", zoomOut({ zoom: 0.5, fit: "none" }), { zoom: 0.5, fit: "none" }],
    ["in from 4", zoomIn({ zoom: 4, fit: "none" }), { zoom: 4, fit: "none" }],
    ["in from fit page", zoomIn({ zoom: 1, fit: "page" }), { zoom: 1.25, fit: "none" }],
    ["toggle from page", toggleFit({ zoom: 1, fit: "page" }), { zoom: 1, fit: "width" }],
    ["toggle from none", toggleFit({ zoom: 2, fit: "none" }), { zoom: 2, fit: "page" }],
  ])("%s", (_name, state, expected) => expect(state).toEqual(expected));

  it.each([
    [{ zoom: 1.25, fit: "none" as const }, "125%"],
    [{ zoom: 1, fit: "page" as const }, "Fit page"],
    [{ zoom: 1, fit: "width" as const }, "Fit width"],
  ])("label of %j is %s", (state, label) => expect(zoomLabel(state)).toBe(label));
});

describe("preview size", () => {
  const urls = (...sizes: string[]) => ({ full: "f", sm: sizes.includes("sm") ? "x" : null, md: sizes.includes("md") ? "x" : null, lg: sizes.includes("lg") ? "x" : null, xl: sizes.includes("xl") ? "x" : null });
  it.each([
    [300 * 2, urls("sm", "md", "lg", "xl"), "lg"],
    [280, urls("sm", "md", "lg", "xl"), "sm"],
    [320, urls("sm", "lg"), "lg"],
    [2000, urls("sm", "lg"), "lg"],
    [500, urls(), "md"],
  ])("%i device pixels → %s", (width, stored, size) => expect(previewSizeFor(width, stored)).toBe(size));

  it.each<[string, ReturnType<typeof urls>, string, number | undefined, "preview" | "original" | null]>([
    ["a stored preview", urls("md"), "audio/wav", 300 * MIB, "preview"],
    ["a small picture without one: its file", urls(), "image/png", 1126, "original"],
    ["a picture at the bound", urls(), "image/jpeg", CARD_ORIGINAL_MAX_BYTES, "original"],
    ["a picture of 300 MB without one: nothing", urls(), "image/svg+xml", 300 * MIB, null],
    ["a picture of unknown size: nothing", urls(), "image/png", undefined, null],
    ["a sound without a preview: nothing", urls(), "audio/wav", 1126, null],
  ])("a card reads %s", (_case, stored, mime, sizeBytes, read) => expect(cardRead(stored, mime, sizeBytes)).toBe(read));
});

describe("library address", () => {
  it("reads and writes the filter query in the order chosen", () => {
    const params = new URLSearchParams("q=facture&type=pdf&type=docx&tag=urgent");
    expect(filtersFromQuery(params)).toEqual({ search: "facture", clientId: "all", types: ["pdf", "docx"], tags: ["urgent"] });
    expect(queryFromFilters({ search: "", clientId: "c2", types: ["png"], tags: ["b", "a"] }).toString()).toBe("client=c2&type=png&tag=b&tag=a");
    expect(queryFromFilters({ search: "", clientId: "all", types: [], tags: [] }).toString()).toBe("");
  });

  it.each([
    ["+", "coarser"],
    ["=", "coarser"],
    ["-", "finer"],
    ["/", "search"],
    ["f", "search"],
    ["F", null],
  ])("key %j → %s", (key, action) => expect(libraryKey(key)).toBe(action));
});

describe("view edits", () => {
  it.each([
    [{ type: "invoice", tags: ["tva", "urgent"] }, "tva", { type: "tva", tags: ["urgent", "invoice"] }],
    [{ type: "", tags: ["tva"] }, "tva", { type: "tva", tags: [] }],
    [{ type: "urgent", tags: ["urgent", "tva"] }, "tva", { type: "tva", tags: ["urgent"] }],
  ])("making main in %j the tag %s gives %j", (before, tag, after) => expect(makeMainTag(before, tag)).toEqual(after));

  it("removing the main tag moves the type into the tags", () => {
    expect(removeMainTag({ type: "invoice", tags: ["tva"] })).toEqual({ type: "", tags: ["tva", "invoice"] });
  });

  it.each([
    ["   ", "Facture", null],
    ["Facture", "Facture", null],
    [" Facture ", "Facture", "Facture"],
    ["Reçu ", "Facture", "Reçu"],
  ])("typed %j over %j commits %j", (typed, title, commit) => expect(titleToCommit(typed, title)).toBe(commit));
});

describe("addresses and pictures from the server", () => {
  it.each([
    ["https://files.example.dz/a?sig=1", "https://files.example.dz/a?sig=1"],
    ["http://127.0.0.1:8787/files/x", "http://127.0.0.1:8787/files/x"],
    ["http://files.example.dz/a", null],
    ["javascript:alert(1)", null],
    ["", null],
    [42, null],
  ])("download address %j → %j", (url, checked) => expect(checkedDownloadAddress(url)).toBe(checked));

  it.each([
    ["Facture 12/2026.pdf", undefined, "Facture 12_2026.pdf"],
    ["..\\..\\x", undefined, "_.._x"],
    ["", undefined, "document"],
    ["Rapport", "text/html", "Rapport.html"],
    ["Rapport", "text/html; charset=utf-8", "Rapport.html"],
    ["rapport.html", "text/html", "rapport.html"],
    ["Rapport.HTML", "text/html", "Rapport.HTML"],
    ["Rapport.", "text/html", "Rapport.html"],
    ["Facture", "application/pdf", "Facture.pdf"],
    ["Facture v1.2", "application/pdf", "Facture v1.2.pdf"],
    ["Scan", "image/jpeg", "Scan.jpg"],
    ["Bilan", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "Bilan.xlsx"],
    ["notes.txt", "text/html", "notes.txt"],
    ["", "application/pdf", "document.pdf"],
    ["Sans type", "application/octet-stream", "Sans type"],
  ])("file name of %j (%s) is %j", (title, mimeType, name) => expect(downloadFileName(title, mimeType)).toBe(name));

  it.each([
    ["data:image/png;base64,AA", "data:image/png;base64,AA"],
    ["https://tracker.example/p.gif", undefined],
    ["data:text/html,x", undefined],
    [null, undefined],
  ])("image source %j → %j", (src, shown) => expect(imageSource(src)).toBe(shown));

  it.each([
    [7, "Lien valable 7 jours"],
    [1, "Lien valable 1 jour"],
    [-1, "Lien expiré"],
  ])("a link expiring in %i day(s) reads %j", (days, text) => {
    const now = Date.parse("2026-03-01T12:00:00Z");
    expect(linkValidity(new Date(now + days * 86_400_000).toISOString(), now)).toBe(text);
  });
});
