// A document's bytes read for the library or the viewer window: held to the client's bounds for a
// document read, failed in the UI's language when the answer is too large, too slow or cut off.
import { ReadableStream } from "node:stream/web";
import { fetchRawBlob } from "../../src/modules/dms/api/transport";
import { downloadDocument } from "../../src/modules/dms/state/download";
import { fetchRaw } from "../../src/pip/viewer/fetchRaw";
import { MAX_ANSWER_BYTES, MAX_RAW_BYTES, MIB, rawTimeoutMs, REQUEST_TIMEOUT_MS } from "../../src/shell/api";
import { LANGUAGE_STORAGE_KEY } from "../../src/shell/i18n/language";
import { currentCompanyIdAtom } from "../../src/shell/session/sessionAtoms";
import { appStore } from "../../src/shell/state/jotai";
import { toastsAtom } from "../../src/shell/toast";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

let host: FakeHost;
let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  appStore.set(currentCompanyIdAtom, "1");
  host = installFakeHost({ get_token: () => "token-1" });
  fetchMock = vi.fn();
  vi.stubGlobal("fetch", fetchMock);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  host.uninstall();
  appStore.set(currentCompanyIdAtom, null);
  localStorage.removeItem(LANGUAGE_STORAGE_KEY);
});

const readers = [
  ["the library", () => fetchRawBlob("d1").then(({ blob }) => blob)],
  ["the viewer window", () => fetchRaw("1", "d1", "full", "token-1")],
] as const;

/** A body of `chunks` MiB, one chunk a read (the same bytes each time), with no length said beforehand. */
function streamed(chunks: number): ReadableStream<Uint8Array> {
  const chunk = new Uint8Array(MIB).fill(0x41);
  let sent = 0;
  return new ReadableStream<Uint8Array>({ pull: (controller) => (sent++ === chunks ? controller.close() : controller.enqueue(chunk)) });
}

/** A body that sends its first bytes and then nothing more, ever. */
const stalled = () => new ReadableStream<Uint8Array>({ start: (controller) => controller.enqueue(new Uint8Array(10)) });

const answer = (body: ReadableStream<Uint8Array> | string, headers: Record<string, string> = {}) =>
  fetchMock.mockResolvedValueOnce(new Response(body as unknown as BodyInit, { status: 200, headers }));

describe.each(readers)("a document read for %s", (_reader, read) => {
  it("reads a file larger than any JSON answer, typed by its answer", async () => {
    answer(streamed(MAX_ANSWER_BYTES / MIB + 1), { "Content-Type": "application/pdf" });
    const blob = await read();
    expect([blob.size, blob.type]).toEqual([MAX_ANSWER_BYTES + MIB, "application/pdf"]);
    expect(fetchMock.mock.calls[0][1].headers).toMatchObject({ Authorization: "Bearer token-1" });
  });

  it("keeps a file read in many chunks whole and in order", async () => {
    let sent = 0;
    const letters = new ReadableStream<Uint8Array>({ pull: (controller) => (sent === 9 ? controller.close() : controller.enqueue(new Uint8Array(MIB).fill(0x61 + sent++))) });
    answer(letters);
    const text = await (await read()).text();
    expect(text.length).toBe(9 * MIB);
    expect([...Array(9).keys()].map((i) => text[i * MIB] + text[(i + 1) * MIB - 1]).join(" ")).toBe("aa bb cc dd ee ff gg hh ii");
  });

  it.each([
    ["a streamed body over the bound", () => answer(streamed(MAX_RAW_BYTES / MIB + 1))],
    ["a declared length over the bound", () => answer("", { "Content-Length": String(MAX_RAW_BYTES + 1) })],
  ])("refuses %s in the UI's language", async (_case, serve) => {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, "fr");
    serve();
    await expect(read()).rejects.toMatchObject({ kind: "tooLarge", message: `La réponse du serveur dépasse ${MAX_RAW_BYTES / MIB} Mo et n'a pas été lue.` });
  });

  it.each([
    ["with no length said", {}, REQUEST_TIMEOUT_MS],
    ["of a said length, given time by it", { "Content-Length": String(100 * MIB) }, rawTimeoutMs(100 * MIB)],
  ])("gives up a body that stalls %s at its time bound", async (_case, headers: Record<string, string>, bound) => {
    vi.useFakeTimers();
    localStorage.setItem(LANGUAGE_STORAGE_KEY, "ar");
    answer(stalled(), headers);
    const failure = read().catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(bound - 1);
    expect(fetchMock.mock.calls[0][1].signal.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(failure).resolves.toMatchObject({ kind: "timedOut", message: "لم يُجب الخادم في الوقت المحدد." });
    expect(fetchMock.mock.calls[0][1].signal.aborted).toBe(true);
  });

  it("tells a connection that failed as the client's own failure, not the web view's", async () => {
    fetchMock.mockRejectedValueOnce(new TypeError("Load failed"));
    await expect(read()).rejects.toMatchObject({ kind: "cutOff", message: "The connection to the server failed before its answer." });
  });
});

describe("a document read for the library, bounded by its listed size", () => {
  it.each([
    ["a declared length", () => answer("", { "Content-Length": String(300 * MIB) })],
    ["a streamed body", () => answer(streamed(2))],
  ])("refuses %s past the file's size", async (_case, serve) => {
    serve();
    await expect(fetchRawBlob("d1", "full", 1126)).rejects.toMatchObject({ kind: "tooLarge", message: "The server's answer is larger than 0.0011 MB and was not read." });
  });

  it("reads a file of its listed size", async () => {
    answer("x".repeat(1126), { "Content-Type": "text/plain" });
    expect((await fetchRawBlob("d1", "full", 1126)).blob.size).toBe(1126);
  });
});

describe("a download", () => {
  it("whose server address stalls is read from the raw endpoint once the address's read is given up", async () => {
    vi.useFakeTimers();
    const saved = vi.fn((_blob: Blob) => "blob:saved");
    URL.createObjectURL = saved;
    fetchMock
      .mockResolvedValueOnce(new Response(JSON.stringify({ url: "https://files.example/d1" }), { status: 200 }))
      .mockResolvedValueOnce(new Response(stalled() as unknown as BodyInit, { status: 200 }))
      .mockResolvedValueOnce(new Response("%PDF-1.7", { status: 200, headers: { "Content-Type": "application/pdf" } }));
    const done = downloadDocument({ id: "d1", title: "Facture.pdf", mimeType: "application/pdf" });
    await vi.advanceTimersByTimeAsync(REQUEST_TIMEOUT_MS);
    await done;
    expect(fetchMock.mock.calls.map(([url]) => String(url).replace(/.*\/documents\//, ""))).toEqual(["d1/download", "https://files.example/d1", "d1/raw?size=full"]);
    expect(await saved.mock.calls[0][0].text()).toBe("%PDF-1.7");
  });
  it.each([
    ["read past its size bound", () => new Response(streamed(MAX_RAW_BYTES / MIB + 1) as unknown as BodyInit, { status: 200 }), `The server's answer is larger than ${MAX_RAW_BYTES / MIB} MB and was not read.`],
    ["refused by the server", () => new Response(JSON.stringify({ error: "Document file is missing" }), { status: 404 }), "Document file is missing"],
  ])("whose file is %s says it failed, with the reason, and saves nothing", async (_case, fileAnswer, reason) => {
    appStore.set(toastsAtom, []);
    const saved = vi.fn((_blob: Blob) => "blob:saved");
    URL.createObjectURL = saved;
    fetchMock.mockResolvedValueOnce(new Response(JSON.stringify({}), { status: 200 })).mockResolvedValueOnce(fileAnswer());
    await downloadDocument({ id: "d1", title: "Facture.pdf", mimeType: "application/pdf" });
    expect(appStore.get(toastsAtom).map((t) => [t.kind, t.title, t.body])).toEqual([["error", "The download failed", reason]]);
    expect(saved).not.toHaveBeenCalled();
  });
});
