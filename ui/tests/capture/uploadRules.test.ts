// @vitest-environment node
import { afterEach, describe, expect, it, vi } from "vitest";
import { clientToSend, customValuesByKey, describedValues, makeMainTag, shownCustomValue } from "../../src/modules/dms/capture/fields/fieldsRules";
import { fitCell, fitLine, pagesText, pdfHasTextLayer, sheetsText, slideEntries, slideRuns, slidesText } from "../../src/modules/dms/capture/upload/extractedText";
import { relationshipsOf, slidePictureNames } from "../../src/modules/dms/capture/upload/slidePicture";
import { formatSize, pickEngine, titleAndType } from "../../src/modules/dms/capture/upload/pickEngine";

describe("pickEngine", () => {
  it.each([
    ["image/jpeg", "a.jpg", "image"],
    ["application/pdf", "a.pdf", "pdf"],
    ["", "notes.pdf", "none"],
    ["application/vnd.ms-excel", "export.csv", "text"],
    ["application/json", "data.bin", "text"],
    ["", "main.rs", "text"],
    ["", "Makefile", "none"],
    ["application/octet-stream", "old.doc", "word"],
    ["application/vnd.ms-excel", "book.xls", "excel"],
    ["", "deck.PPTX", "powerpoint"],
    ["image/tiff", "scan.tif", "image"],
    ["application/zip", "a.zip", "none"],
  ])("%s %s → %s", (mime, name, engine) => {
    expect(pickEngine(mime, name)).toBe(engine);
  });

  it.each([
    ["invoice.pdf", "application/pdf", { title: "invoice", type: "pdf" }],
    ["Makefile", "", { title: "Makefile", type: "file" }],
    ["Facture Sonelgaz mars", "application/pdf", { title: "Facture Sonelgaz mars", type: "pdf" }],
    ["Rapport v1.2", "image/png", { title: "Rapport v1.2", type: "png" }],
    ["archive.tar.gz", "application/gzip", { title: "archive.tar", type: "gz" }],
    ["trailing.", "", { title: "trailing.", type: "file" }],
  ])("the form's guess from %s (%s)", (name, mime, guess) => {
    expect(titleAndType(name, mime)).toEqual(guess);
  });

  it.each([
    [1_048_576, "1024.0 KB"],
    [1_048_577, "1.00 MB"],
    [0, "0.0 KB"],
  ])("%i bytes show as %s", (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });
});

describe("extracted text", () => {
  it("numbers pages and notes the pages beyond the recognition limit", () => {
    const pages = Array.from({ length: 10 }, (_, i) => `p${i + 1}`);
    const text = pagesText(pages, 12);
    expect(text.startsWith("--- Page 1 ---\n\np1\n\n--- Page 2 ---")).toBe(true);
    expect(text.endsWith("--- Page 10 ---\n\np10\n\n[truncated — 2 more pages]")).toBe(true);
    expect(pagesText(["a", "b"])).toBe("--- Page 1 ---\n\na\n\n--- Page 2 ---\n\nb");
  });

  it.each([
    [["Facture ", "12345678"], false],
    [["Facture 12", " "], false],
    [["Facture n°12", ""], true],
  ])("text layer %j counts: %s", (pages, has) => {
    expect(pdfHasTextLayer(pages)).toBe(has);
  });

  it("writes sheets and slides with their separators", () => {
    expect(sheetsText([{ name: "Q1", rows: [["a", "", "c"]] }, { name: "Q2", rows: [] }])).toBe("--- Sheet: Q1 ---\n\n| a |  | c |\n\n--- Sheet: Q2 ---\n");
    expect(slidesText([["Title", "body"], []])).toBe("--- Slide 1 ---\n\nTitle body\n\n--- Slide 2 ---\n\n");
  });

  it("orders slides by number and reads only a:t runs", () => {
    expect(slideEntries(["ppt/slides/slide10.xml", "ppt/slides/_rels/slide1.xml.rels", "ppt/slides/slide2.xml", "ppt/slides/slide1.xml", "ppt/media/image1.png"])).toEqual([
      "ppt/slides/slide1.xml",
      "ppt/slides/slide2.xml",
      "ppt/slides/slide10.xml",
    ]);
    expect(slideRuns('<a:tbl><a:tr><a:tc><a:txBody><a:p><a:r><a:t>Cell &amp; 1</a:t></a:r><a:tab/><a:t xml:space="preserve"> two </a:t></a:p></a:txBody></a:tc></a:tr></a:tbl>')).toEqual([
      "Cell & 1",
      " two ",
    ]);
  });

  it.each([
    ["named entities", "R&amp;D &lt;2025&gt; &quot;net&quot; l&apos;été", "R&D <2025> \"net\" l'été"],
    ["character references", "&#233;t&#xE9; &#x1F4C8;", "été 📈"],
    ["an impossible reference and a bare ampersand", "&#xD83D; &nbsp; a & b", "&#xD83D; &nbsp; a & b"],
  ])("reads a slide's %s", (_name, raw, text) => {
    expect(slideRuns(`<a:t>${raw}</a:t>`)).toEqual([text]);
  });

  it.each([
    ["the first picture slide 1 embeds", '<a:blip r:embed="rId3"/><a:blip r:embed="rId2"/>', ["ppt/media/image3.png", "ppt/media/image2.jpeg"]],
    ["no picture when the slide embeds none", "<a:t>Titre</a:t>", []],
    ["no linked picture from outside the file", '<a:blip r:embed="rId4"/>', []],
  ])("slide pictures: %s", (_name, slide, names) => {
    const rels =
      '<Relationships><Relationship Id="rId2" Type="t/image" Target="../media/image2.jpeg"/><Relationship Id="rId3" Type="t/image" Target="/ppt/media/image3.png"/>' +
      '<Relationship Id="rId4" Type="t/image" TargetMode="External" Target="https://example.invalid/a.png"/></Relationships>';
    expect(relationshipsOf("ppt/slides/slide1.xml")).toBe("ppt/slides/_rels/slide1.xml.rels");
    expect(slidePictureNames("ppt/slides/slide1.xml", slide, rels)).toEqual(names);
  });

  const measure = (text: string) => text.length * 10;
  it.each([
    ["short", 100, "short"],
    ["abcdefghijkl", 100, "abcdefghi…"],
    ["abcdefghijk", 100, "abcdefgh…"],
    ["Total 😀😀 de la facture", 100, "Total 😀…"],
    ["Total😀 de la facture", 100, "Total😀 …"],
  ])("a line %s in %i pixels", (line, width, fitted) => {
    expect(fitLine(line, width, measure)).toBe(fitted);
  });

  it.each([
    ["fits", 40, "fits"],
    ["wider", 40, "wid…"],
    ["x", 0, ""],
    ["ab😀cd", 40, "ab…"],
  ])("a cell %s in %i pixels", (text, room, fitted) => {
    expect(fitCell(text, room, measure)).toBe(fitted);
  });
});

describe("describing form", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    [{ type: "invoice", tags: ["scan", "contract"] }, "contract", { type: "contract", tags: ["scan", "invoice"] }],
    [{ type: "", tags: ["scan"] }, "scan", { type: "scan", tags: [] }],
    [{ type: "invoice", tags: ["scan"] }, "invoice", { type: "invoice", tags: ["scan"] }],
  ])("main tag of %j ← %s", (form, tag, result) => {
    expect(makeMainTag(form, tag)).toEqual(result);
  });

  it("sends filled fields and an unticked box under their keys, never an untouched one", () => {
    const fields = [
      { id: "f1", key: "ref", name: "Reference" },
      { id: "f2", key: "signed", name: "Signed" },
      { id: "f3", key: "paid", name: "Paid" },
      { id: "f4", key: "due_date", name: "Due Date" },
    ];
    expect(customValuesByKey(fields, { f1: "", f2: "false", f4: "2026-12-20" })).toEqual({ signed: "false", due_date: "2026-12-20" });
  });

  it.each([
    ["ref and amount in their own places", { ref: "REF-LIB-02", amount: "1037.50", due_date: "2026-12-20" }, { ref: "REF-LIB-02", amount: "1037.50", currency: "DZD", extras: { due_date: "2026-12-20" } }],
    ["a chosen currency", { currency: "EUR" }, { ref: "", amount: "", currency: "EUR", extras: {} }],
    ["nothing typed", {}, { ref: "", amount: "", currency: "DZD", extras: {} }],
  ])("stores %s", (_case, byKey, stored) => {
    expect(describedValues(byKey)).toEqual(stored);
  });

  const currency = { id: "f3", key: "currency" };
  it.each([
    ["the currency left empty shows the DZD it stores", currency, {}, "DZD"],
    ["a currency chosen", currency, { f3: "EUR" }, "EUR"],
    ["the empty choice shows what is stored", currency, { f3: "" }, "DZD"],
    ["another field left empty", { id: "f1", key: "ref" }, {}, ""],
  ])("%s", (_case, field, values, shown) => {
    expect(shownCustomValue(field, values)).toBe(shown);
    expect(describedValues(customValuesByKey([field], values))[field.key === "currency" ? "currency" : "ref"]).toBe(shown);
  });

  it.each([
    ["c-real", ["c-real"], "c-real"],
    ["sample-1", ["c-real"], undefined],
    ["sample-1", [], undefined],
  ])("correspondent %s of %j is sent as %s", (chosen, ids, sent) => {
    expect(clientToSend(chosen, ids)).toBe(sent);
  });
});
