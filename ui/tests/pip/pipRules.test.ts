import { defaultPipSettings, type PipDoc } from "../../src/pip/records";
import { kindBadge } from "../../src/pip/rules/kindBadge";
import { displayKind, pipDocKind } from "../../src/pip/rules/kinds";
import { barTitle, currentAfterClientChoice, filterPipDocs, pipClientNames, shownPipDoc, stepPipDoc } from "../../src/pip/rules/navigation";
import { readPipPayload, readPipSettings } from "../../src/pip/rules/readRecords";
import { applyPipPayload, clearPipSession, emptyPipList, startCompanyId } from "../../src/pip/rules/viewerList";
import { commitHeight, commitWidth, fitToScreen, logicalScreen, ratioCorrection, snapTarget, toPhysicalSize } from "../../src/pip/rules/windowSize";
import { fitScale, initialZoom, toggleFit, zoomBy, zoomLabel } from "../../src/pip/rules/zoom";

const doc = (id: string, title: string, extra: Partial<PipDoc> = {}): PipDoc => ({
  id,
  title,
  clientId: "",
  clientName: "",
  thumb: null,
  ...extra,
});

describe("document kinds", () => {
  it.each([
    ["image/tiff", "scan.tif", "image"],
    [undefined, "no-extension", null],
    [undefined, "archive.zip", null],
    ["audio/wav", "voice", null],
    ["text/plain", "notes.txt", null],
    ["application/pdf", "Rapport v1.2", "pdf"],
    ["text/csv", "bank.csv", "excel"],
    ["application/vnd.openxmlformats-officedocument.wordprocessingml.document", "a.bin", "word"],
    ["application/vnd.oasis.opendocument.text", "a", "word"],
    ["application/vnd.ms-excel", "a", "excel"],
    [undefined, "clip.webm", "video"],
    [undefined, "Facture.PDF", "pdf"],
  ])("filter kind of %s %s is %s", (mime, title, kind) => {
    expect(pipDocKind(mime, title)).toBe(kind);
  });

  it.each([
    ["image/tiff", "scan.tif", "image"],
    [undefined, "clip.ogg", "video"],
    ["audio/ogg", "voice.ogg", "audio"],
    [undefined, "voice.wav", "audio"],
    ["text/csv", "bank.csv", "sheet"],
    ["application/octet-stream", "letter.docx", "word"],
    ["application/vnd.openxmlformats-officedocument.presentationml.presentation", "deck.pptx", "presentation"],
    ["application/pdf", "x", "pdf"],
    ["text/plain", "notes.txt", "other"],
    ["text/html", "page.html", "other"],
    [undefined, "unknown", "other"],
  ])("display kind of %s %s is %s", (mime, name, kind) => {
    expect(displayKind(mime, name)).toBe(kind);
  });

  it("a PDF filter hides a TIFF image", () => {
    const docs = [doc("1", "scan.tiff", { mimeType: "image/tiff" }), doc("2", "f.pdf", { mimeType: "application/pdf" })];
    expect(filterPipDocs(docs, { clientName: "", kinds: ["pdf"] }).map((d) => d.id)).toEqual(["2"]);
  });

  it.each([
    ["facture.pdf", "application/pdf", "PDF", "#dc2626", "#fee2e2"],
    ["deck.presentation", "application/vnd.ms-powerpoint", "PPT", "#ea580c", "#fed7aa"],
    ["README", undefined, "FILE", "#6b7280", "#f3f4f6"],
    ["trailing.", "audio/wav", "WAV", "#d97706", "#fef3c7"],
    ["Memo", "application/pdf", "PDF", "#dc2626", "#fee2e2"],
    ["sheet.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "XLSX", "#16a34a", "#dcfce7"],
  ])("badge of %s", (name, mime, label, fg, bg) => {
    expect(kindBadge(name, mime)).toEqual({ label, fg, bg });
  });
});

describe("navigation", () => {
  const docs = [
    doc("a", "a.png", { clientName: "Atlas" }),
    doc("b", "b.pdf", { clientName: "Oran" }),
    doc("c", "c.png", { clientName: "Atlas" }),
  ];
  const all = { clientName: "", kinds: [] };

  it.each([
    ["next on the last wraps to the first", "c", 1, "a"],
    ["previous on the first wraps to the last", "a", -1, "c"],
    ["a current id outside the list counts as the first", "zz", 1, "b"],
  ] as const)("%s", (_name, current, step, expected) => {
    expect(stepPipDoc(docs, current, step)).toBe(expected);
  });

  it("an empty filtered list does nothing", () => {
    expect(stepPipDoc([], "a", 1)).toBeNull();
  });

  it("a client with no documents keeps the id and shows No results", () => {
    const current = currentAfterClientChoice(docs, "Sétif", "b");
    expect(current).toBe("b");
    const filtered = filterPipDocs(docs, { clientName: "Sétif", kinds: [] });
    expect(barTitle(docs, shownPipDoc(filtered, current))).toBe("No results");
    expect(barTitle([], null)).toBe("No documents");
  });

  it("choosing a client makes its first document current", () => {
    expect(currentAfterClientChoice(docs, "Atlas", "b")).toBe("a");
    expect(shownPipDoc(filterPipDocs(docs, { ...all, clientName: "Atlas" }), "b")?.id).toBe("a");
  });

  it("offers the handed clients, else the documents' distinct names", () => {
    expect(pipClientNames([{ id: "1", name: "X" }], docs)).toEqual(["X"]);
    expect(pipClientNames([], [...docs, doc("d", "d", { clientName: "" })])).toEqual(["Atlas", "Oran"]);
  });
});

describe("window size", () => {
  const free = defaultPipSettings;
  const ratio = { ...defaultPipSettings, sizeMode: "ratio" as const };

  it.each([
    ["empty", "", free, 16 / 9, { width: 480, height: 270 }],
    ["not a number", "abc", free, 16 / 9, { width: 480, height: 270 }],
    ["too wide", "5000", free, 16 / 9, { width: 1920, height: 270 }],
    ["too narrow", "10", free, 16 / 9, { width: 200, height: 270 }],
    ["ratio 2", "1000", ratio, 2, { width: 1000, height: 500 }],
  ])("W %s", (_name, typed, settings, fileRatio, expected) => {
    expect(commitWidth(typed, settings, fileRatio)).toEqual(expected);
  });

  it.each([
    ["", 270],
    ["0", 270],
    ["50", 120],
    ["4000", 1080],
    ["300", 300],
  ])("H %j commits %i", (typed, expected) => {
    expect(commitHeight(typed)).toBe(expected);
  });

  it.each([
    ["800 × 300 is corrected", { width: 800, height: 300 }, 1, { width: 800, height: 400 }],
    ["800 × 402 is left alone", { width: 800, height: 402 }, 1, null],
    ["physical sizes at scale 2", { width: 1600, height: 600 }, 2, { width: 800, height: 400 }],
    ["physical 1600 × 804 at scale 2 is close enough", { width: 1600, height: 804 }, 2, null],
  ])("ratio 2: %s", (_name, physical, scale, expected) => {
    expect(ratioCorrection(physical, scale, 2)).toEqual(expected);
  });

  it("snap targets from the monitor, or a 1920 × 1080 screen without one", () => {
    expect(snapTarget("top-right", logicalScreen(null, 1), { width: 480, height: 270 })).toEqual({ x: 1424, y: 16 });
    const screen = logicalScreen({ width: 2560, height: 1440 }, 2);
    expect(snapTarget("bottom-right", screen, { width: 480, height: 270 })).toEqual({ x: 784, y: 434 });
    expect(snapTarget("bottom-left", screen, { width: 480, height: 270 })).toEqual({ x: 16, y: 434 });
    expect(snapTarget("top-left", screen, { width: 480, height: 270 })).toEqual({ x: 16, y: 16 });
    expect(toPhysicalSize({ width: 480, height: 270 }, 2)).toEqual({ width: 960, height: 540 });
  });
});

describe("window size on the screen", () => {
  it.each([
    ["a size that fits is kept", { width: 480, height: 270 }, { width: 1920, height: 1080 }, { width: 480, height: 270 }],
    ["a wide size is cut to the screen", { width: 5000, height: 270 }, { width: 1366, height: 768 }, { width: 1366, height: 270 }],
    ["both sides cut, scaled screen", { width: 1920, height: 1080 }, { width: 1280.5, height: 720.4 }, { width: 1280, height: 720 }],
  ])("%s", (_name, size, screen, expected) => {
    expect(fitToScreen(size, screen)).toEqual(expected);
  });
});

describe("zoom", () => {
  it("steps from the fit scale, clamps, and scales the pan", () => {
    const fromFit = zoomBy(initialZoom(), 1, 0.5);
    expect(fromFit).toEqual({ fit: false, zoom: 0.75, pan: { x: 0, y: 0 } });
    expect(zoomBy({ fit: false, zoom: 8, pan: { x: 0, y: 0 } }, 1, 1).zoom).toBe(8);
    expect(zoomBy({ fit: false, zoom: 0.2, pan: { x: 0, y: 0 } }, -1, 1).zoom).toBe(0.1);
    expect(zoomBy({ fit: false, zoom: 1, pan: { x: 10, y: -4 } }, 1, 1).pan).toEqual({ x: 12.5, y: -5 });
  });

  it("labels, fit scale and the toggle", () => {
    expect(zoomLabel(initialZoom())).toBe("Fit");
    expect(zoomLabel({ fit: false, zoom: 1.25, pan: { x: 0, y: 0 } })).toBe("125%");
    expect(fitScale({ width: 400, height: 200 }, { width: 800, height: 200 })).toBe(0.5);
    expect(fitScale({ width: 400, height: 200 }, { width: 0, height: 0 })).toBe(1);
    expect(toggleFit(initialZoom(), 0.4)).toEqual({ fit: false, zoom: 0.4, pan: { x: 0, y: 0 } });
  });
});

describe("payloads", () => {
  const payload = (extra: object) =>
    readPipPayload({ docs: [{ id: "1", title: "a.png", clientName: "Atlas" }, { id: "2", title: "b" }], currentId: "2", ...extra })!;

  it("an empty list changes nothing", () => {
    expect(applyPipPayload(emptyPipList(), readPipPayload({ docs: [], token: "t" })!)).toBeNull();
  });

  it("takes the list, the current document and its client; keeps the company only with a session, never the token", () => {
    const applied = applyPipPayload(emptyPipList(), payload({ token: "secret", companyId: "1", baseUrl: "https://x" }))!;
    expect(applied.state).toMatchObject({ currentId: "2", clientName: "", companyId: "1" });
    expect(applied.auth).toEqual({ token: "", companyId: "1", baseUrl: "https://x" });
    const noSession = applyPipPayload(applied.state, payload({ currentId: "", companyId: "2" }))!;
    expect(noSession.state).toMatchObject({ currentId: "1", clientName: "Atlas", companyId: "1" });
    expect(noSession.auth).toBeNull();
  });

  it("drops malformed and repeated documents and non-image thumbs", () => {
    const read = readPipPayload({
      docs: [{ id: "1", title: "a", thumb: "javascript:alert(1)" }, { id: "1", title: "dup" }, { title: "no id" }, 5],
    })!;
    expect(read.docs).toEqual([{ id: "1", title: "a", clientId: "", clientName: "", thumb: null }]);
    expect(readPipPayload("x")).toBeNull();
  });

  it.each([
    ["the kept company", { token: "", companyId: "1", baseUrl: "" }, payload({ companyId: "2" }), "1"],
    ["the stored list's company when none was kept", null, payload({ companyId: "2" }), "2"],
    ["the stored list's company when the kept one is empty", { token: "", companyId: "", baseUrl: "" }, payload({ companyId: "2" }), "2"],
    ["none without either", null, null, ""],
  ])("starts with %s", (_, kept, stored, companyId) => {
    expect(startCompanyId(kept, stored)).toBe(companyId);
  });

  it("a sign-out empties everything but the kind filter", () => {
    const state = { ...applyPipPayload(emptyPipList(), payload({ token: "t", companyId: "1" }))!.state, kinds: ["pdf" as const] };
    expect(clearPipSession(state)).toEqual({ ...emptyPipList(), kinds: ["pdf"] });
  });

  it("stored settings keep defaults for bad fields", () => {
    expect(readPipSettings({ sizeMode: "ratio", windowWidth: "wide", windowHeight: 0, pinned: false })).toEqual({
      ...defaultPipSettings,
      sizeMode: "ratio",
      pinned: false,
    });
  });
});
