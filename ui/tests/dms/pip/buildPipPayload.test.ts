// @vitest-environment node
import { buildPipPayload, storedPayload, type PipSources } from "../../../src/modules/dms/pip/buildPipPayload";
import type { DmsDocument } from "../../../src/modules/dms/state/types";

const doc = (id: string, extra: Record<string, unknown> = {}): DmsDocument =>
  ({ id, client: "", title: `doc-${id}.png`, mimeType: "image/png", thumb_b64: null, tags: [], ...extra }) as unknown as DmsDocument;

const sources = (extra: Partial<PipSources> = {}): PipSources => ({
  documents: [],
  clients: [],
  companyId: "1",
  baseUrl: "http://127.0.0.1:8787/api/v1",
  getToken: async () => "tok",
  ...extra,
});

describe("the viewer payload", () => {
  it("an empty library sends the given document alone as current", async () => {
    const payload = await buildPipPayload(sources(), doc("9"));
    expect(payload.docs.map((d) => d.id)).toEqual(["9"]);
    expect(payload).toMatchObject({ currentId: "9", token: "tok", companyId: "1" });
  });

  it("takes the library list without repeats, naming clients from the company's list", async () => {
    const payload = await buildPipPayload(
      sources({
        documents: [doc("1", { client: "c1" }), doc("2", { client: "zz" }), doc("1", { title: "again" })],
        clients: [{ id: "c1", name: "Own One", ref: "CLT-001", city: "Sétif" }],
      }),
      null,
    );
    expect(payload.docs.map((d) => [d.id, d.clientName])).toEqual([
      ["1", "Own One"],
      ["2", "zz"],
    ]);
    expect(payload.currentId).toBe("");
    expect(payload.clients).toEqual([{ id: "c1", name: "Own One" }]);
  });

  it("a company without correspondents sends none, and names no document with a sample", async () => {
    const payload = await buildPipPayload(sources({ documents: [doc("1", { client: "c1" })] }), null);
    expect(payload.clients).toEqual([]);
    expect(payload.docs[0].clientName).toBe("c1");
  });

  it.each([
    ["the small preview", { thumb_b64: "data:image/png;base64,AA", thumbs: { blur: "data:image/png;base64,BB" } }, "data:image/png;base64,AA"],
    ["else the blurred one", { thumb_b64: null, thumbs: { blur: "data:image/png;base64,BB" } }, "data:image/png;base64,BB"],
    ["never an address", { thumb_b64: "https://x/y.png", thumbs: { blur: "/thumbs/1" } }, null],
  ])("thumb: %s", async (_name, extra, thumb) => {
    expect((await buildPipPayload(sources(), doc("1", extra))).docs[0].thumb).toBe(thumb);
  });

  it("a failing token read gives an empty token, and the stored form never holds one", async () => {
    const failing = await buildPipPayload(sources({ getToken: () => Promise.reject(new Error("x")), companyId: null }), doc("1"));
    expect(failing).toMatchObject({ token: "", companyId: "" });
    const payload = await buildPipPayload(sources(), doc("1"));
    expect(storedPayload(payload).token).toBe("");
    expect(payload.token).toBe("tok");
  });
});
