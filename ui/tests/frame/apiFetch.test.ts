import { ReadableStream } from "node:stream/web";
import { apiFetch, API_BASE_URL, fromPress, MAX_ANSWER_BYTES, MIB, pendingWrites, REQUEST_TIMEOUT_MS, RequestFailure, uploadTimeoutMs } from "../../src/shell/api";
import { HostRejection, installFakeHost, type FakeHost } from "../support/fakeHost";

const TOKEN = "tok-secret-123";
let host: FakeHost;
let fetchMock: ReturnType<typeof vi.fn>;

function answer(status: number, body: string | null) {
  fetchMock.mockResolvedValueOnce(new Response(body, { status }));
}

function sentHeaders(): Headers {
  return fetchMock.mock.calls[0][1].headers as Headers;
}

beforeEach(() => {
  host = installFakeHost({ get_token: () => TOKEN });
  fetchMock = vi.fn();
  vi.stubGlobal("fetch", fetchMock);
});

afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("apiFetch answers", () => {
  it("sends to the base address with the bearer token and decodes the JSON answer", async () => {
    answer(200, JSON.stringify({ items: [1, 2] }));
    await expect(apiFetch("/companies/c1/entries?page=1")).resolves.toEqual({ items: [1, 2] });
    expect(fetchMock.mock.calls[0][0]).toBe(`${API_BASE_URL}/companies/c1/entries?page=1`);
    expect(sentHeaders().get("Authorization")).toBe(`Bearer ${TOKEN}`);
    expect(sentHeaders().get("Content-Type")).toBe("application/json");
  });

  it("answers an empty object for 204 without reading the body", async () => {
    const response = new Response(null, { status: 204 });
    const text = vi.spyOn(response, "text");
    const json = vi.spyOn(response, "json");
    fetchMock.mockResolvedValueOnce(response);
    await expect(apiFetch("/x", { method: "DELETE" })).resolves.toEqual({});
    expect(text).not.toHaveBeenCalled();
    expect(json).not.toHaveBeenCalled();
  });

  it.each([
    ["an empty 200 body", 200, ""],
    ["an empty 201 body", 201, ""],
    ["a 200 body of blanks", 200, " \n"],
  ])("reads %s as an empty object, not as a failure", async (_name, status, body) => {
    answer(status, body);
    await expect(apiFetch("/x", { method: "DELETE" })).resolves.toEqual({});
  });

  it("fails a 200 body that is not JSON as an unreadable answer, never with the decoder's own text", async () => {
    answer(200, "<html>oops</html>");
    await expect(apiFetch("/x")).rejects.toMatchObject({ name: "UnreadableAnswer", message: "The server's answer could not be read" });
  });

  it.each(["Failed to fetch", "Load failed"])("turns the web view's %j into the client's own failure", async (text) => {
    fetchMock.mockRejectedValueOnce(new TypeError(text));
    const failure = await apiFetch("/x", { method: "POST", body: "{}" }).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(RequestFailure);
    expect(failure).toMatchObject({ kind: "cutOff", message: "The connection to the server failed before its answer." });
  });
});

describe("apiFetch bounds", () => {
  afterEach(() => vi.useRealTimers());

  it("grows an upload's bound with its body: a base for every upload plus the body at the slowest rate counted as moving", () => {
    expect(uploadTimeoutMs(0)).toBe(30_000);
    expect(uploadTimeoutMs(20 * MIB)).toBe(30_000 + 80_000);
    expect(uploadTimeoutMs(40 * MIB) - uploadTimeoutMs(20 * MIB)).toBe(80_000);
  });

  /** A fetch that never answers, but gives up when its signal is aborted, as browsers do. */
  const silentServer = (init: RequestInit) =>
    new Promise<Response>((_, reject) => init.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError"))));

  it.each([
    ["a read", {}, REQUEST_TIMEOUT_MS],
    ["a JSON write", { method: "POST", body: "{}" }, REQUEST_TIMEOUT_MS],
    ["an upload of 1 MiB", { method: "POST", body: new Blob([new Uint8Array(MIB)]) }, uploadTimeoutMs(MIB)],
  ])("gives up %s that gets no answer at its time bound", async (_case, init: RequestInit, bound) => {
    vi.useFakeTimers();
    let signal: AbortSignal | undefined;
    fetchMock.mockImplementationOnce((_url: string, sent: RequestInit) => ((signal = sent.signal ?? undefined), silentServer(sent)));
    const failure = apiFetch("/x", init).catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(bound - 1);
    expect(signal?.aborted).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(failure).resolves.toMatchObject({ kind: "timedOut", message: "The server did not answer in time." });
    expect(signal?.aborted).toBe(true);
  });

  it("gives up a fetch that ignores its signal all the same", async () => {
    vi.useFakeTimers();
    fetchMock.mockReturnValueOnce(new Promise(() => undefined));
    const failure = apiFetch("/x").catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(REQUEST_TIMEOUT_MS);
    await expect(failure).resolves.toMatchObject({ kind: "timedOut" });
  });

  it("keeps a caller's own cancellation as the caller's error", async () => {
    const leaving = new AbortController();
    fetchMock.mockImplementationOnce((_url: string, sent: RequestInit) => silentServer(sent));
    const failure = apiFetch("/x", { signal: leaving.signal }).catch((error: unknown) => error);
    leaving.abort(new DOMException("left", "AbortError"));
    await expect(failure).resolves.toMatchObject({ name: "AbortError" });
  });

  /** A body streamed in chunks, with no length said beforehand. */
  function streamed(chunks: number, chunkBytes: number): Response {
    let sent = 0;
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        if (sent === chunks) return controller.close();
        sent += 1;
        controller.enqueue(new Uint8Array(chunkBytes).fill(0x20));
      },
    });
    return new Response(body as unknown as BodyInit, { status: 200 });
  }

  it.each([
    ["a streamed body over the bound", () => streamed(MAX_ANSWER_BYTES / MIB + 1, MIB), "tooLarge"],
    ["a declared length over the bound", () => new Response("{}", { status: 200, headers: { "Content-Length": String(MAX_ANSWER_BYTES + 1) } }), "tooLarge"],
  ])("refuses %s as a failed load with a message", async (_case, response, kind) => {
    fetchMock.mockResolvedValueOnce(response());
    const failure = await apiFetch("/x").catch((error: unknown) => error);
    expect(failure).toMatchObject({ kind, message: `The server's answer is larger than ${MAX_ANSWER_BYTES / MIB} MB and was not read.` });
  });

  it("reads a streamed body up to the bound (blanks: an empty answer)", async () => {
    fetchMock.mockResolvedValueOnce(streamed(MAX_ANSWER_BYTES / MIB, MIB));
    await expect(apiFetch("/x")).resolves.toEqual({});
  });
});

describe("apiFetch error messages", () => {
  it.each([
    [400, JSON.stringify({ error: "Unbalanced entry" }), "Unbalanced entry"],
    [422, JSON.stringify({ error: 42 }), JSON.stringify({ error: 42 })],
    [409, JSON.stringify(["error"]), JSON.stringify(["error"])],
    [502, "<html>Bad gateway</html>", "<html>Bad gateway</html>"],
    [500, "", "HTTP 500"],
    [403, JSON.stringify({ error: "" }), "HTTP 403"],
    [401, JSON.stringify({ error: "Token expired" }), "Token expired"],
  ])("status %i with body %j → %j", async (status, body, message) => {
    answer(status, body);
    await expect(apiFetch("/x")).rejects.toMatchObject({ message, status });
  });

  it("handles 401 like any other failure: local storage is left alone", async () => {
    localStorage.setItem("dev_token", "kept");
    answer(401, "");
    await expect(apiFetch("/x")).rejects.toThrow("HTTP 401");
    expect(localStorage.getItem("dev_token")).toBe("kept");
  });
});

describe("apiFetch headers", () => {
  it.each([
    ["FormData", () => new FormData()],
    ["Blob", () => new Blob(["bytes"], { type: "image/png" })],
    ["URLSearchParams", () => new URLSearchParams({ q: "a" })],
  ])("sets no JSON content type for a %s body", async (_kind, body) => {
    answer(200, "{}");
    await apiFetch("/upload", { method: "POST", body: body() });
    expect(sentHeaders().get("Content-Type")).toBeNull();
    expect(sentHeaders().get("Authorization")).toBe(`Bearer ${TOKEN}`);
  });

  it("keeps a caller's content type and replaces a caller's Authorization when a token exists", async () => {
    answer(200, "{}");
    await apiFetch("/x", { headers: { "Content-Type": "text/csv", Authorization: "Bearer other", "X-Trace": "1" } });
    expect(sentHeaders().get("Content-Type")).toBe("text/csv");
    expect(sentHeaders().get("Authorization")).toBe(`Bearer ${TOKEN}`);
    expect(sentHeaders().get("X-Trace")).toBe("1");
  });

  it.each([
    ["no token stored", () => null],
    [
      "a failing token read",
      () => {
        throw new HostRejection("store locked");
      },
    ],
  ])("with %s sends no Authorization but keeps the caller's", async (_case, tokenHandler) => {
    host.on("get_token", tokenHandler);
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    answer(200, "{}");
    await apiFetch("/x", { headers: { Authorization: "Basic abc" } });
    expect(sentHeaders().get("Authorization")).toBe("Basic abc");
    answer(200, "{}");
    await apiFetch("/x");
    expect((fetchMock.mock.calls[1][1].headers as Headers).has("Authorization")).toBe(false);
  });

  it("never writes the token to the console, on success or failure", async () => {
    const spies = (["log", "info", "warn", "error", "debug"] as const).map((level) =>
      vi.spyOn(console, level).mockImplementation(() => undefined),
    );
    answer(200, "{}");
    await apiFetch("/x");
    answer(500, "boom");
    await apiFetch("/x").catch(() => undefined);
    const logged = spies.flatMap((spy) => spy.mock.calls.flat()).map(String).join(" ");
    expect(logged).not.toContain(TOKEN);
  });

  it("asks the host for the token afresh on every call", async () => {
    answer(200, "{}");
    await apiFetch("/x");
    host.on("get_token", () => "new-token");
    answer(200, "{}");
    await apiFetch("/x");
    expect((fetchMock.mock.calls[1][1].headers as Headers).get("Authorization")).toBe("Bearer new-token");
    expect(host.calls.filter((call) => call.cmd === "get_token")).toHaveLength(2);
  });
});

describe("apiFetch's held writes", () => {
  it("holds a write while it runs, and one held since its press only once", async () => {
    const during: number[] = [];
    fetchMock.mockImplementation(async () => {
      during.push(pendingWrites().length);
      return new Response("{}", { status: 200 });
    });
    await apiFetch("/dms/documents", { method: "POST", write: { name: "bail.pdf" } });
    await fromPress({ subject: "upload", name: "bail.pdf" }, (pressed) => apiFetch("/dms/documents", { method: "POST", write: pressed }));
    expect(during).toEqual([1, 1]);
    expect(pendingWrites()).toEqual([]);
  });
});
