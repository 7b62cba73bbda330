import {
  documentsAtom,
  emptyPreviewMaker,
  resetDmsStateAtom,
  selectedDocumentAtom,
  setPreviewMaker,
  uploadDocumentAtom,
  uploadProgressAtom,
  uploadStageDelaysMs,
  type DmsUploadInput,
} from "../../src/modules/dms/state";
import { toastsAtom } from "../../src/shell/toast";
import { appStore } from "../../src/shell/state/jotai";
import { startFakeServer, Status, type FakeServer } from "./fakeServer";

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
});
afterEach(() => {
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
    const doc = await upload({ ...base, client: "3", tags: ["neuf", "tva", "neuf"], archivePlaces: places, ref: "FA-1", extras: { ref: "FA-2", due: "x" } });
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
    ["the server refuses the file", () => server.on("POST", "/documents", new Status(413, "")), "HTTP 413", true],
  ])("resolves null and reports the failure when %s", async (_case, arrange, message, formSent) => {
    arrange();
    const doc = await upload({ ...base, tags: ["neuf"] });
    expect(doc).toBeNull();
    expect(Boolean(server.requests.find((r) => r.method === "POST" && r.path === "/documents"))).toBe(formSent);
    expect(appStore.get(uploadProgressAtom)).toEqual({ stage: "error", percent: 0, message });
    expect(appStore.get(toastsAtom).map((t) => [t.kind, t.title])).toEqual([["error", message]]);
    expect(appStore.get(documentsAtom)).toEqual([]);
  });
});
