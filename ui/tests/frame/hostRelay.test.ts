// @vitest-environment-options {"url": "vesk://localhost/journal"}
import { ReadableStream } from "node:stream/web";
import { apiFetch, API_BASE_URL, MAX_RAW_BYTES, readRaw, REQUEST_TIMEOUT_MS, RequestFailure } from "../../src/shell/api";
import { relayedUrl } from "../../src/shell/api/hostRelay";
import { installFakeHost, type FakeHost } from "../support/fakeHost";

const APP_PAGE = "vesk://localhost/journal";
let host: FakeHost;
let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  host = installFakeHost({ get_token: () => "tok" });
  fetchMock = vi.fn();
  vi.stubGlobal("fetch", fetchMock);
});

afterEach(() => {
  host.uninstall();
  vi.unstubAllGlobals();
});

describe("the host relay's address", () => {
  it.each([
    ["a request to the server, from the program", `${API_BASE_URL}/companies/c1/entries?page=2`, APP_PAGE, "vesk://localhost/__erp/companies/c1/entries?page=2"],
    ["a request to the server, from a browser", `${API_BASE_URL}/me`, "http://127.0.0.1:5173/journal", null],
    ["another address (a signed download)", "https://files.example.dz/a.pdf", APP_PAGE, null],
    ["an address that only starts like the base", `${API_BASE_URL}x/me`, APP_PAGE, null],
  ])("%s", (_name, url, page, relayed) => {
    expect(relayedUrl(url, page)).toBe(relayed);
  });
});

describe("requests the host carries", () => {
  it("go to the relay with the page's bounds and the request's own headers", async () => {
    fetchMock.mockResolvedValueOnce(new Response("{}", { status: 200 }));
    await apiFetch("/me");
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe("vesk://localhost/__erp/me");
    const headers = init.headers as Headers;
    expect(headers.get("Authorization")).toBe("Bearer tok");
    expect(headers.get("X-Vesk-Time-Ms")).toBe(String(REQUEST_TIMEOUT_MS));
    expect(headers.get("X-Vesk-Length-Time")).toBeNull();

    fetchMock.mockResolvedValueOnce(new Response("pdf", { status: 200 }));
    await readRaw(`${API_BASE_URL}/documents/d1/raw`);
    const raw = fetchMock.mock.calls[1][1].headers as Headers;
    expect(raw.get("X-Vesk-Max-Bytes")).toBe(String(MAX_RAW_BYTES));
    expect(raw.get("X-Vesk-Length-Time")).toBe("30000 262144");
  });

  it.each([
    ["too-large", "tooLarge", "The server's answer is larger than 48 MB and was not read."],
    ["timed-out", "timedOut", "The server did not answer in time."],
    ["cut-off", "cutOff", "The connection to the server failed before its answer."],
    ["not-sent", "notSent", "The server could not be reached."],
    ["refused", "refused", "The program does not send this request."],
  ])("fail as the page's own bounds do when the host answers %s", async (name, kind, message) => {
    fetchMock.mockResolvedValueOnce(new Response(null, { status: 502, headers: { "X-Vesk-Failure": name } }));
    const failure = await apiFetch("/companies/c1/entries").catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(RequestFailure);
    expect(failure).toMatchObject({ kind, message });
  });

  it("keep the server's own 502, which names no failure", async () => {
    fetchMock.mockResolvedValueOnce(new Response(JSON.stringify({ message: "gateway" }), { status: 502 }));
    const failure = await apiFetch("/x").catch((error: unknown) => error);
    expect(failure).not.toBeInstanceOf(RequestFailure);
  });
});

describe("large answers the host hands over as they come", () => {
  const flowing = (pieces: number[], end: "close" | "fail" | "never", headers: Record<string, string> = {}) =>
    new Response(
      // The test environment has no streams of its own: Node's stand in for the engine's.
      new ReadableStream<Uint8Array>({
        start(controller) {
          for (const bytes of pieces) controller.enqueue(new Uint8Array(bytes));
          if (end === "close") controller.close();
          if (end === "fail") controller.error(new TypeError("Load failed"));
        },
      }) as unknown as BodyInit,
      { status: 200, headers },
    );

  it.each([
    ["bytes past the bound, then its end", () => flowing([6, 6], "close"), "tooLarge"],
    ["part of its bytes, then a failed read", () => flowing([4], "fail"), "cutOff"],
  ])("fail as the host's own answer would: %s", async (_name, response, kind) => {
    fetchMock.mockResolvedValueOnce(response());
    const failure = await readRaw(`${API_BASE_URL}/documents/d1/raw`, {}, 10).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(RequestFailure);
    expect(failure).toMatchObject({ kind });
  });

  it("time out by the length they declare, before the host's bound", async () => {
    vi.useFakeTimers();
    try {
      fetchMock.mockResolvedValueOnce(flowing([4], "never", { "Content-Length": "1000" }));
      const failure = readRaw(`${API_BASE_URL}/documents/d1/raw`).catch((error: unknown) => error);
      await vi.advanceTimersByTimeAsync(31_000);
      expect(await failure).toMatchObject({ kind: "timedOut" });
    } finally {
      vi.useRealTimers();
    }
  });
});
