import { ReadableStream } from "node:stream/web";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createDmsClient, signIn } from "../../src/devtools/dmsConsole/dmsClient";
import { MAX_ANSWER_BYTES } from "../../src/shell/api";

const ROOT = "http://127.0.0.1:8787";

function fakeFetch(status = 200, body: unknown = []) {
  return vi.fn(async (_url: RequestInfo | URL, _init?: RequestInit) =>
    status === 204 ? new Response(null, { status }) : new Response(typeof body === "string" ? body : JSON.stringify(body), { status }),
  );
}

describe("dms client", () => {
  it("signs in without a token and keeps the answer's token", async () => {
    const fetcher = fakeFetch(200, { token: "tok-1" });
    expect(await signIn(ROOT, "a@b.dz", "pw", fetcher)).toBe("tok-1");
    const [url, init] = fetcher.mock.calls[0];
    expect(url).toBe(`${ROOT}/api/auth/login`);
    expect(init?.headers).toEqual({ "Content-Type": "application/json" });
    expect(JSON.parse(init?.body as string)).toEqual({ email: "a@b.dz", password: "pw" });
  });

  it("sends the bearer token, JSON bodies with their type, and encodes ids in paths", async () => {
    const fetcher = fakeFetch(200, { id: "t" });
    const api = createDmsClient(ROOT, "tok", fetcher);
    await api.createTag("c/1", "Urgent", "#ff0000");
    await api.deleteTag("c/1", "a b");
    const [createUrl, createInit] = fetcher.mock.calls[0];
    expect(createUrl).toBe(`${ROOT}/api/v1/companies/c%2F1/dms/tags`);
    expect(createInit?.headers).toEqual({ Authorization: "Bearer tok", "Content-Type": "application/json" });
    expect(fetcher.mock.calls[1][0]).toBe(`${ROOT}/api/v1/companies/c%2F1/dms/tags/a%20b`);
  });

  it("sends uploads as multipart without a content type of its own, with the optional fields only when given", async () => {
    const fetcher = fakeFetch(201, { id: "d1" });
    const api = createDmsClient(ROOT, "tok", fetcher);
    const file = new File(["%PDF-1.4"], "a.pdf", { type: "application/pdf" });
    await api.upload("1", { title: "Invoice", doc_type: "invoice", file, client_id: "", tag_ids: [] });
    await api.upload("1", { title: "Invoice", doc_type: "invoice", file, client_id: "cl1", tag_ids: ["t1", "t2"] });
    const first = fetcher.mock.calls[0][1];
    expect(first?.headers).toEqual({ Authorization: "Bearer tok" });
    expect([...(first?.body as FormData).keys()]).toEqual(["title", "doc_type", "file"]);
    const second = fetcher.mock.calls[1][1]?.body as FormData;
    expect(second.get("client_id")).toBe("cl1");
    expect(second.get("tag_ids")).toBe('["t1","t2"]');
  });

  it.each([
    [204, "", null],
    [200, [{ id: "1" }], [{ id: "1" }]],
  ])("answers status %i", async (status, body, value) => {
    const api = createDmsClient(ROOT, "tok", fakeFetch(status, body));
    await expect(api.tags("1")).resolves.toEqual(value);
  });

  it("fails with the status and the answer's text", async () => {
    const api = createDmsClient(ROOT, "tok", fakeFetch(403, "members:read required"));
    await expect(api.documents("1", "range=6m")).rejects.toThrow("HTTP 403: members:read required");
  });

  describe("with no fetch of the caller's", () => {
    afterEach(() => vi.unstubAllGlobals());

    it("reads answers within the client's bounds: a normal answer whole, an endless one stopped at the size bound", async () => {
      vi.stubGlobal("fetch", vi.fn(async () => new Response(JSON.stringify([{ id: "t1" }]), { status: 200 })));
      await expect(createDmsClient(ROOT, "tok").tags("1")).resolves.toEqual([{ id: "t1" }]);

      let sent = 0;
      const endless = new ReadableStream<Uint8Array>({
        pull(controller) {
          sent += 1 << 20;
          controller.enqueue(new Uint8Array(1 << 20).fill(0x20));
        },
      });
      vi.stubGlobal("fetch", vi.fn(async () => new Response(endless as unknown as BodyInit, { status: 200 })));
      await expect(createDmsClient(ROOT, "tok").documents("1", "range=all")).rejects.toMatchObject({ kind: "tooLarge" });
      expect(sent).toBeLessThan(MAX_ANSWER_BYTES + 4 * (1 << 20));
    });
  });
});
