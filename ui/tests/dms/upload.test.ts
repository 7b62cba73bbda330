import {
  documentsAtom,
  emptyPreviewMaker,
  resetDmsStateAtom,
  selectedDocumentAtom,
  setPreviewMaker,
  tagNamesAtom,
  uploadDocumentAtom,
  uploadProgressAtom,
  uploadStageDelaysMs,
  dmsSettingsAtom,
  DEFAULT_DMS_SETTINGS,
  type DmsUploadInput,
} from "../../src/modules/dms/state";
import { toastsAtom } from "../../src/shell/toast";
import { appStore } from "../../src/shell/state/jotai";
import { uploadTimeoutMs } from "../../src/shell/api";
import { answerConfirm, pendingConfirm, type ConfirmAnswer } from "../../src/kit/confirm";
import { startFakeServer, Status, type FakeServer } from "./fakeServer";

const MIB = 1_048_576;

let server: FakeServer;
beforeEach(() => {
  server = startFakeServer();
  appStore.set(resetDmsStateAtom);
  appStore.set(toastsAtom, []);
  Object.assign(uploadStageDelaysMs, { reading: 0, sending: 0, processing: 0 });
  server.on("GET", "/tags", [{ id: "1", name: "tva", color: null }]);
  server.on("POST", "/tags", { id: "9", name: "neuf", color: "#6ea8fe" });
  server.on("POST", "/documents", { id: "50", title: "Scan.pdf", created_at: "2024-03-05T09:00:00Z", thumb_b64: null });
  server.on("GET", "/documents/50/full", { id: "50", title: "Scan.pdf", created_at: "2024-03-05T09:00:00Z" });
  server.on("GET", "/documents/50/preview-info", {});
  server.on("GET", "/storage/stats", { total_bytes: 0, max_upload_bytes: 20 * MIB });
});
afterEach(() => {
  vi.useRealTimers();
  appStore.set(dmsSettingsAtom, { ...DEFAULT_DMS_SETTINGS });
  setPreviewMaker(emptyPreviewMaker);
  server.restore();
});

const file = new File(["%PDF-1.4"], "scan.pdf", { type: "application/pdf" });
const base: DmsUploadInput = { file, title: "Scan.pdf", type: "invoice" };
const upload = (input: DmsUploadInput) => appStore.set(uploadDocumentAtom, input);
const posted = () => server.requests.find((r) => r.method === "POST" && r.path === "/documents")!;

describe("uploadDocumentAtom", () => {
  it("sends the parts in order: first place only, a repeated tag resolved once, previews from the maker", async () => {
    setPreviewMaker({
      generatePreviews: async () => ({ thumb_b64: "data:image/png;base64,TT", blobs: { sm: new Blob(["s"]), lg: new Blob(["l"]) } }),
      enginePreviewsFromDataUrl: async () => ({ thumb_b64: null, blobs: {} }),
    });
    const places = [
      { id: "p1", type: "physical", label: "Armoire", location_detail: "" },
      { id: "p2", type: "cloud", label: "Nuage", location_detail: "" },
    ];
    appStore.set(tagNamesAtom, ["tva"]);
    const doc = await upload({ ...base, client: "3", tags: ["neuf", "tva", "neuf"], archivePlaces: places, ref: "FA-1", extras: { ref: "FA-2", due: "x" } });
    // The library's tag filter offers the tag the upload created.
    expect(appStore.get(tagNamesAtom)).toEqual(["tva", "neuf"]);
    const request = posted();
    expect(request.parts).toEqual(["file", "title", "doc_type", "client_id", "storage_place_id", "tag_ids", "custom_fields", "thumb_b64", "preview_sm", "preview_lg"]);
    expect(request.form!.get("storage_place_id")).toBe("p1");
    expect(request.form!.get("tag_ids")).toBe('["9","1","9"]');
    expect(JSON.parse(request.form!.get("custom_fields") as string)).toEqual({ ref: "FA-2", currency: "", amount: "", date: "", due: "x" });
    expect((request.form!.get("preview_sm") as File).name).toBe("sm.jpg");
    expect(server.requests.filter((r) => r.method === "POST" && r.path === "/tags")).toHaveLength(1);
    expect(doc?.id).toBe("50");
    expect(appStore.get(uploadProgressAtom)).toEqual({ stage: "done", percent: 100, message: "Document importé avec succès" });
  });

  it("sends no tags, client or previews when there are none, keeps the thumb it sent and selects the document", async () => {
    appStore.set(documentsAtom, [{ id: "50" } as never, { id: "old" } as never]);
    const doc = await upload({ ...base, thumb_b64: "data:image/png;base64,IN" });
    expect(posted().parts).toEqual(["file", "title", "doc_type", "custom_fields", "thumb_b64"]);
    expect(doc?.thumb_b64).toBe("data:image/png;base64,IN");
    expect(appStore.get(documentsAtom).map((d) => d.id)).toEqual(["50", "old"]);
    expect(appStore.get(selectedDocumentAtom)?.id).toBe("50");
    expect(appStore.get(toastsAtom).map((t) => [t.kind, t.title])).toEqual([["success", "Document uploaded"]]);
  });

  it("asks the engine for previews of a file it cannot draw, given a full-page picture", async () => {
    setPreviewMaker({
      generatePreviews: async () => ({ thumb_b64: null, blobs: {} }),
      enginePreviewsFromDataUrl: async () => ({ thumb_b64: "data:image/png;base64,EN", blobs: { xl: new Blob(["x"]) } }),
    });
    const docx = new File(["PK"], "lettre.docx", { type: "application/vnd.openxmlformats-officedocument.wordprocessingml.document" });
    const doc = await upload({ ...base, file: docx, previewFull: "data:image/jpeg;base64,FULL" });
    expect(posted().parts?.slice(-2)).toEqual(["thumb_b64", "preview_xl"]);
    expect(doc?.previewFull).toBe("data:image/jpeg;base64,FULL");
  });

  it("still prepends the stored document when reading it back fails", async () => {
    server.on("GET", "/documents/50/full", new Status(500));
    const doc = await upload(base);
    expect(doc?.id).toBe("50");
    expect(appStore.get(documentsAtom).map((d) => d.id)).toEqual(["50"]);
  });

  it.each([
    ["a tag cannot be made", () => server.on("POST", "/tags", new Status(403, { error: "Tags are read-only" })), "Tags are read-only", false],
    ["the server refuses the file as too large", () => server.on("POST", "/documents", new Status(413, "")), "File too large (max 20 MB)", true],
    [
      "the connection is reset",
      () =>
        server.on("POST", "/documents", () => {
          throw new TypeError("Load failed");
        }),
      "The connection failed before the server answered the upload. It may have been saved: saving again first looks for it in the library.",
      true,
    ],
    ["the file is over the server's limit", () => server.on("GET", "/storage/stats", { max_upload_bytes: 4 }), "File too large (max 0 MB)", false],
    ["the file is over the settings' maximum", () => appStore.set(dmsSettingsAtom, { allowedExts: [], maxSizeMb: 0.000001 }), "File too large (max 0.000001 MB)", false],
  ])("resolves null and reports the failure when %s", async (_case, arrange, message, formSent) => {
    arrange();
    const doc = await upload({ ...base, tags: ["neuf"] });
    expect(doc).toBeNull();
    expect(Boolean(server.requests.find((r) => r.method === "POST" && r.path === "/documents"))).toBe(formSent);
    expect(appStore.get(uploadProgressAtom)).toEqual({ stage: "error", percent: 0, message });
    expect(appStore.get(toastsAtom).map((t) => [t.kind, t.title])).toEqual([["error", message]]);
    expect(appStore.get(documentsAtom)).toEqual([]);
  });

  it("gives up a send the server never answers once its time is up, and reports it", async () => {
    vi.useFakeTimers();
    server.on("POST", "/documents", () => new Promise(() => undefined));
    const pending = upload(base);
    await vi.advanceTimersByTimeAsync(uploadTimeoutMs(MIB));
    expect(await pending).toBeNull();
    expect(appStore.get(uploadProgressAtom).message).toBe("The server did not answer the upload in time. It may have been saved: saving again first looks for it in the library.");
    expect(appStore.get(toastsAtom).map((t) => t.kind)).toEqual(["error"]);
  });

  const stored = (over: Record<string, unknown> = {}) => ({ id: "50", title: "Scan.pdf", size_bytes: file.size, created_at: new Date().toISOString(), ...over });
  it.each([
    ["finds the first try's document and does not send the file again", [stored()], 1, "The document was already in the library: it was not uploaded again."],
    ["sends again when the library holds no such document", [stored({ size_bytes: file.size + 1 }), stored({ created_at: "2024-03-05T09:00:00Z" })], 2, "Document uploaded"],
  ])("after an upload whose answer was lost, %s", async (_case, rows, posts, told) => {
    let sent = 0;
    server.on("POST", "/documents", () => {
      sent += 1;
      if (sent === 1) throw new TypeError("Load failed");
      return { id: "50", title: "Scan.pdf", created_at: "2024-03-05T09:00:00Z" };
    });
    server.on("GET", "/documents", rows);
    expect(await upload(base)).toBeNull();
    appStore.set(toastsAtom, []);
    const doc = await upload(base);
    expect(doc?.id).toBe("50");
    expect(sent).toBe(posts);
    expect(server.requests.filter((r) => r.method === "GET" && r.path.startsWith("/documents?")).map((r) => r.path)).toEqual(["/documents?range=all&search=Scan.pdf&limit=100"]);
    expect(appStore.get(toastsAtom).map((t) => t.title)).toEqual([told]);
    expect(appStore.get(documentsAtom).map((d) => d.id)).toEqual(["50"]);
  });

  // The upload page and the scan wizard both send through here: a changed title or file after a
  // lost answer is asked about, and nothing is sent before the answer.
  it.each<[string, Partial<DmsUploadInput>, Record<string, unknown>, string | null, ConfirmAnswer | null, number, boolean]>([
    ["nothing changed: kept without a question", {}, {}, null, null, 1, true],
    ["the title changed, keep only the stored one", { title: "Scan signé.pdf" }, {}, "The earlier upload was stored", "no", 1, true],
    ["the title changed, upload it as well", { title: "Scan signé.pdf" }, {}, "The earlier upload was stored", "yes", 2, true],
    ["another file, the question closed: nothing sent, nothing shown", { file: new File(["%PDF-1.5"], "scan-2.pdf", { type: "application/pdf" }) }, {}, "The earlier upload was stored", "dismissed", 1, false],
    ["no time from the server: the user says it is the one", {}, { created_at: undefined }, "Is this the document you just uploaded?", "yes", 1, true],
    ["no time from the server: another document, sent", {}, { created_at: undefined }, "Is this the document you just uploaded?", "no", 2, true],
  ])("after a lost answer, %s", async (_case, change, row, asked, answer, posts, shown) => {
    let sent = 0;
    server.on("POST", "/documents", () => {
      sent += 1;
      if (sent === 1) throw new TypeError("Load failed");
      return { id: "51", title: "Scan signé.pdf", created_at: new Date().toISOString() };
    });
    server.on("GET", "/documents/51/full", { id: "51", title: "Scan signé.pdf" });
    server.on("GET", "/documents", [stored(row)]);
    expect(await upload(base)).toBeNull();
    const second = upload({ ...base, ...change });
    if (asked !== null) {
      await vi.waitFor(() => expect(pendingConfirm()?.title).toBe(asked));
      expect(pendingConfirm()?.message).toContain("“Scan.pdf”");
      expect(sent).toBe(1);
      answerConfirm(answer!);
    }
    expect((await second) !== null).toBe(shown);
    expect(pendingConfirm()).toBeNull();
    expect(sent).toBe(posts);
  });

  it("does not look before a first try, nor after a refused one", async () => {
    server.on("POST", "/documents", new Status(500, { error: "Disk full" }));
    expect(await upload(base)).toBeNull();
    expect(await upload(base)).toBeNull();
    expect(server.requests.filter((r) => r.method === "GET" && r.path.startsWith("/documents?"))).toEqual([]);
  });

  it("reads the server's limit once and checks every later file against it", async () => {
    server.on("GET", "/storage/stats", { max_upload_bytes: 4000 });
    expect(await upload({ ...base, file: new File([new Uint8Array(5000)], "big.pdf") })).toBeNull();
    expect(await upload(base)).not.toBeNull();
    expect(server.requests.filter((r) => r.path === "/storage/stats")).toHaveLength(1);
  });
});
